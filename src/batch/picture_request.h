#pragma once
// The picture options of `pareto render`: --format, --scale, --width, --page.
#include <optional>
#include <string>
#include <string_view>

#include "picture/picture.h"

struct PictureRequest {
  PictureFormat format = PictureFormat::Png;
  // The screen's own PNG, pixel for pixel, as without any picture option; otherwise the
  // recording drawn through cairo.
  bool screen_png = true;
  PictureOptions options;
  std::optional<PictureFormat> asked_format;
  std::optional<PaperSize> paper;
};

// Takes arg when it is a picture option: nullopt when it is not one, an empty text when
// it was taken, else what is wrong with it.
std::optional<std::string> TakePictureOption(std::string_view arg, PictureRequest& request);
// After every option: the format, from --format, else from the extension of out when
// out names one picture file, else PNG. What is wrong, or an empty text.
std::string SettlePictureRequest(PictureRequest& request, std::string_view out, bool out_is_file);

// ".png", ".svg", ".pdf".
std::string_view PictureExtension(PictureFormat format);
