/*
 * Builds number texts that keep their sign, and closes a plotted page.
 */
#include "render/private/plot_support.h"

#include "hardcopy/hardcopy.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/layout.h"

namespace render_detail {

std::string SignedNumberText(double value, int width, int decimals) {
  std::string text = KeepNumberChars(FormatFixed(value, width, decimals));
  // The test is on the unrounded value, so -0.04 with one decimal reads -0.0.
  if (value < 0) text.insert(text.begin(), '-');
  return text;
}

void OfferHardcopy(Program& p, std::string_view file_name, bool upright, int page, bool more_pages) {
  // Comes first because the prompt waits for a key.
  if (p.render.PageShown) p.render.PageShown(page, more_pages);
  HardcopyPrompt(p, file_name.substr(0, 40), upright, p.shell.GraphicsUsed, static_cast<int16_t>(page), more_pages);
}

}  // namespace render_detail
