#include "batch/picture_request.h"

#include "numbers/number_text.h"

namespace {

std::optional<std::string> ValueOf(std::string_view arg, std::string_view name) {
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
    return std::string(arg.substr(name.size() + 1));
  return std::nullopt;
}

std::optional<int> WholeNumber(const std::string& text, int lo, int hi) {
  const auto n = ParseInteger(text);
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

std::optional<std::string> TakePictureOption(std::string_view arg, PictureRequest& request) {
  if (auto v = ValueOf(arg, "--format")) {
    const auto format = PictureFormatFromName(*v);
    if (!format) return "unknown format '" + *v + "' (png, svg or pdf)";
    request.asked_format = format;
    return "";
  }
  if (auto v = ValueOf(arg, "--scale")) {
    const auto scale = WholeNumber(*v, 1, MaxPictureScale);
    if (!scale) return "the scale must be a whole number from 1 to " + std::to_string(MaxPictureScale) + ": '" + *v + "'";
    request.options.scale = *scale;
    request.screen_png = false;
    return "";
  }
  if (auto v = ValueOf(arg, "--width")) {
    const auto width = WholeNumber(*v, 16, MaxPictureWidth);
    if (!width) return "the width must be a number of pixels from 16 to " + std::to_string(MaxPictureWidth) + ": '" + *v + "'";
    request.options.width_pixels = *width;
    request.screen_png = false;
    return "";
  }
  if (auto v = ValueOf(arg, "--page")) {
    const auto paper = PaperSizeFromName(*v);
    if (!paper) return "unknown page '" + *v + "' (a4 or letter)";
    request.paper = paper;
    return "";
  }
  return std::nullopt;
}

std::string SettlePictureRequest(PictureRequest& request, std::string_view out, bool out_is_file) {
  const std::optional<PictureFormat> of_out = out_is_file ? PictureFormatOfFile(out) : std::nullopt;
  if (request.asked_format && of_out && *request.asked_format != *of_out)
    return "--out=" + std::string(out) + " is not a " + std::string(PictureExtension(*request.asked_format)).substr(1) +
           " file, as --format asks";
  request.format = request.asked_format ? *request.asked_format : of_out ? *of_out : PictureFormat::Png;
  if (request.options.width_pixels && request.options.scale != 1) return "--scale and --width cannot both be given";
  if (request.paper && request.format != PictureFormat::Pdf) return "--page is for PDF pictures";
  if (request.paper) request.options.paper = *request.paper;
  if (request.format != PictureFormat::Png) request.screen_png = false;
  return "";
}

std::string_view PictureExtension(PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg: return ".svg";
    case PictureFormat::Pdf: return ".pdf";
    case PictureFormat::Png: break;
  }
  return ".png";
}
