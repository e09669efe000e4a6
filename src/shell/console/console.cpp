/*
 * Output and input of the text console meet here. Write turns bytes into cursor moves, the bell or
 * cells, and every cell change goes through PutCell, ClearCells or ScrollCells, each of which
 * picks the graphics screen or the screen memory by ToGraphics. They do not check coordinates but
 * rely on the window and cursor having been kept on the screen by Window and GotoXY. Input is one
 * queue of keys and mouse events, and ReadKey and KeyPressed translate mouse events at its front
 * before they look for a key.
 */
#include "shell/console/console.h"

#include <algorithm>
#include <cstring>

Console::Console() {
  // The screen starts blank in light grey on black, as the PC's text mode does.
  for (std::size_t i = 0; i + 1 < 4000; i += 2) {
    // 80 x 25 cells of two bytes take 4000 of the 4096 bytes; the last 96 stay zero.
    screen_[i] = ' ';
    screen_[i + 1] = 0x07;
  }
}

void Console::Window(int x1, int y1, int x2, int y2) {
  // The video services ignore a window that does not fit the screen.
  if (x1 < 1 || y1 < 1 || x2 > ScreenColumns || y2 > ScreenRows || x1 > x2 || y1 > y2) return;
  win_x1_ = x1, win_y1_ = y1, win_x2_ = x2, win_y2_ = y2;
  // The cursor moves to the new window's corner, since its old place may lie outside.
  cur_x_ = x1, cur_y_ = y1;
}

void Console::GotoXY(int x, int y) {
  // In a window whose left column is 10, x = 3 means screen column 12. A position outside the
  // window leaves the cursor where it was.
  const int col = win_x1_ + x - 1, row = win_y1_ + y - 1;
  if (x < 1 || y < 1 || col > win_x2_ || row > win_y2_) return;
  cur_x_ = col, cur_y_ = row;
}

void Console::TextColor(int color) {
  // Keeps the background but sets blink afresh: 0x1F with colour 0x8E gives 0x9E, and a colour
  // without 0x80 ends blinking.
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (color & 0x0F) | ((color & 0x80) ? 0x80 : 0));
}

void Console::TextBackground(int color) {
  // Only three bits hold the background, so colour 12 becomes 4; foreground and blink are kept.
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((color & 0x07) << 4));
}

void Console::PutCell(int col, int row, uint8_t ch) {
  if (ToGraphics()) {
    graphics_text_->PutCell(col, row, ch, attr_);
    return;
  }
  const std::size_t at = Offset(col, row);
  screen_[at] = ch;
  screen_[at + 1] = attr_;
  ++changes_;
}

void Console::ClearCells(int x1, int y1, int x2, int y2) {
  if (ToGraphics()) {
    graphics_text_->ClearCells(x1, y1, x2, y2, attr_);
    return;
  }
  for (int row = y1; row <= y2; ++row) {
    for (int col = x1; col <= x2; ++col) {
      const std::size_t at = Offset(col, row);
      screen_[at] = ' ';
      screen_[at + 1] = attr_;
    }
  }
  ++changes_;
}

void Console::ScrollCells(int x1, int y1, int x2, int y2, int lines) {
  if (ToGraphics()) {
    graphics_text_->ScrollCells(x1, y1, x2, y2, lines, attr_);
    return;
  }
  const std::size_t width_bytes = static_cast<std::size_t>(x2 - x1 + 1) * 2;
  // Rows are copied from the edge they move towards, top first when going up and bottom first when
  // going down, so no row is overwritten before it has been copied.
  if (lines > 0) {
    for (int row = y1; row <= y2 - lines; ++row)
      std::memmove(&screen_[Offset(x1, row)], &screen_[Offset(x1, row + lines)], width_bytes);
    // The max keeps the clearing inside the rectangle when lines exceeds its height: rows 5 to 8
    // scrolled by 10 copy nothing and clear 5 to 8. ClearCells also counts the change for the
    // display.
    ClearCells(x1, std::max(y1, y2 - lines + 1), x2, y2);
  } else if (lines < 0) {
    const int down = -lines;
    for (int row = y2; row >= y1 + down; --row)
      std::memmove(&screen_[Offset(x1, row)], &screen_[Offset(x1, row - down)], width_bytes);
    ClearCells(x1, y1, x2, std::min(y2, y1 + down - 1));
  }
}

void Console::ClrScr() {
  ClearCells(win_x1_, win_y1_, win_x2_, win_y2_);
  cur_x_ = win_x1_, cur_y_ = win_y1_;
}

void Console::ClrEol() { ClearCells(cur_x_, cur_y_, win_x2_, cur_y_); }

// The rectangle starts at the cursor's row, so rows above it stay and the window's bottom row is
// lost.
void Console::InsLine() { ScrollCells(win_x1_, cur_y_, win_x2_, win_y2_, -1); }

void Console::DelLine() { ScrollCells(win_x1_, cur_y_, win_x2_, win_y2_, 1); }

void Console::LineFeed() {
  if (cur_y_ < win_y2_) {
    ++cur_y_;
  } else {
    ScrollCells(win_x1_, win_y1_, win_x2_, win_y2_, 1);
  }
}

void Console::Write(std::string_view text) {
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    switch (ch) {
      case 7:
        Sound(BellHz);
        Delay(BellMs);
        NoSound();
        break;
      case 8:
        // Only moves the cursor, and never back to the row above; ReadLn erases by writing a blank
        // between two backspaces.
        if (cur_x_ > win_x1_) --cur_x_;
        break;
      case 10:
        LineFeed();
        break;
      case 13:
        cur_x_ = win_x1_;
        break;
      default:
        PutCell(cur_x_, cur_y_, ch);
        if (cur_x_ < win_x2_) {
          ++cur_x_;
        } else {
          // The wrap happens at once, not at the next character, so filling the window's bottom
          // right cell scrolls it.
          cur_x_ = win_x1_;
          LineFeed();
        }
    }
  }
}

void Console::WriteLn(std::string_view text) {
  Write(text);
  Write("\r\n");
}

uint8_t Console::ReadKey() {
  for (;;) {
    TranslateMouse();
    if (!keys_.empty()) break;
    if (device_ == nullptr) throw NoMoreKeys{};
    // Loops afterwards because the device may have queued only a mouse event that stands for no
    // key.
    device_->WaitForKey(*this);
  }
  const uint8_t key = keys_.front().key;
  keys_.pop_front();
  return key;
}

bool Console::KeyPressed() {
  TranslateMouse();
  if (keys_.empty() && device_ != nullptr) {
    device_->PollKeys(*this);
    // Polling may have queued mouse events; without this second pass a click that meets no target
    // would count as a key.
    TranslateMouse();
  }
  return !keys_.empty();
}

void Console::TranslateMouse() {
  while (!keys_.empty() && keys_.front().mouse) {
    const MouseEvent event = *keys_.front().mouse;
    keys_.pop_front();
    if (graphics_text_ != nullptr && graphics_text_->Active()) continue;
    const std::vector<uint8_t> keys = KeysForMouse(click_targets_, event);
    // Pushed in reverse so that they come out in order and ahead of later input: for 0, 80 the 80
    // goes in first.
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) keys_.push_front(QueuedInput{*k, {}});
  }
}

std::string Console::ReadLn() {
  std::string line;
  for (;;) {
    const uint8_t key = ReadKey();
    if (key == 0) {
      ReadKey();  // an extended key has no place in a line
      continue;
    }
    if (key == 13) break;
    if (key == 8) {
      // With nothing typed, backspace does nothing, so it cannot eat into the prompt.
      if (!line.empty()) {
        line.pop_back();
        Write("\b \b");
      }
      continue;
    }
    if (key < 32) continue;
    line.push_back(static_cast<char>(key));
    Write(static_cast<char>(key));
  }
  Write("\r\n");
  return line;
}

void Console::Delay(int ms) {
  if (device_ != nullptr && ms > 0) device_->Delay(ms);
}

void Console::Sound(int hz) {
  if (device_ != nullptr) device_->Sound(hz);
}

void Console::NoSound() {
  if (device_ != nullptr) device_->NoSound();
}
