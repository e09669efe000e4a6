/*
 * Collects the picture options and settles them into one request. TakePictureOption looks at one
 * argument at a time and records what was asked; SettlePictureRequest has to run after the last
 * one, since it compares the options with each other and only then fixes request.format. The code
 * here never sets screen_png, only clears it, for a size or for a format other than PNG.
 */
#include "batch/picture_request.h"

#include "batch/command_line.h"

namespace {

// --scale and --width: a size from lo to hi, which has the picture drawn through cairo.
std::optional<int> PictureSize(std::string_view text, int lo, int hi, PictureRequest& request) {
  // A size out of range leaves screen_png as it was; a valid one clears it, even --scale=1.
  const std::optional<int> size = WholeNumber(text, lo, hi);
  if (size) request.screen_png = false;
  return size;
}

}  // namespace

std::optional<std::string> TakePictureOption(std::string_view arg, PictureRequest& request) {
  if (auto v = OptionValue(arg, "--format")) {
    request.asked_format = PictureFormatFromName(*v);
    if (!request.asked_format) return "unknown format '" + *v + "' (png, svg or pdf)";
  } else if (auto v = OptionValue(arg, "--scale")) {
    const auto scale = PictureSize(*v, 1, MaxPictureScale, request);
    if (!scale) return "the scale must be a whole number from 1 to " + std::to_string(MaxPictureScale) + ": '" + *v + "'";
    request.options.scale = *scale;
  } else if (auto v = OptionValue(arg, "--width")) {
    request.options.width_pixels = PictureSize(*v, 16, MaxPictureWidth, request);
    if (!request.options.width_pixels)
      return "the width must be a number of pixels from 16 to " + std::to_string(MaxPictureWidth) + ": '" + *v + "'";
  } else if (auto v = OptionValue(arg, "--page")) {
    request.paper = PaperSizeFromName(*v);
    if (!request.paper) return "unknown page '" + *v + "' (a4 or letter)";
  } else {
    return std::nullopt;
  }
  return "";
}

std::string SettlePictureRequest(PictureRequest& request, std::string_view out, bool out_is_file) {
  const std::optional<PictureFormat> of_out = out_is_file ? PictureFormatOfFile(out) : std::nullopt;
  if (request.asked_format && of_out && *request.asked_format != *of_out)
    return "--out=" + std::string(out) + " is not a " + std::string(PictureExtension(*request.asked_format)).substr(1) +
           " file, as --format asks";
  // If both are present they agree by now; with neither, the picture is a PNG.
  request.format = request.asked_format ? *request.asked_format : of_out ? *of_out : PictureFormat::Png;
  if (request.options.width_pixels && request.options.scale != 1) return "--scale and --width cannot both be given";
  // Tested against the settled format, so --page=a4 passes with --out=chart.pdf and no --format,
  // but is refused when nothing asks for a PDF.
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
