#include "render/private/plot_support.h"

#include "hardcopy/hardcopy.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/layout.h"

namespace render_detail {

std::string SignedNumberText(double value, int width, int decimals) {
  std::string text = KeepNumberChars(FormatFixed(value, width, decimals));
  if (value < 0) text.insert(text.begin(), '-');
  return text;
}

void OfferHardcopy(Program& p, std::string_view file_name, bool full_page, bool last_page, bool upright,
                   int page) {
  if (p.render.PageShown) p.render.PageShown(page);
  bool go_on = true;
  HardcopyPrompt(p, file_name.substr(0, 40), go_on, p.shell.BatchLoad, full_page, last_page, upright,
                 p.shell.GraphicsUsed, static_cast<int16_t>(page));
}

}  // namespace render_detail
