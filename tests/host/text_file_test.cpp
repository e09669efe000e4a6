/*
 * Checks how text files are read and written through a Host built on a temporary folder. The tests
 * put raw bytes into the folder or read them back with TempFolder, while the Host opens, reads,
 * writes and closes the same files, so line ends show up byte for byte. Written text takes its
 * place in the folder only at Close, and misuse is expected to raise an error code.
 */
#include <cstdint>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "host/host.h"
#include "support/temp_folder.h"

namespace {

// Reads lines until Eof and then once more, so a test that uses this also checks that reading past
// the end raises an error.
std::vector<std::string> read_all(Host& host, const std::string& name, std::size_t max_chars = SIZE_MAX) {
  std::vector<std::string> lines;
  TextFile file = host.OpenText(name);
  while (!file.Eof()) lines.push_back(file.ReadLine(max_chars));
  EXPECT_EQ(CodeOf([&] { file.ReadLine(); }), ErrorCode::DiskReadError);  // past the end
  file.Close();
  return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextFile, LineEndsAndTheEndOfTheText) {
  // 65535 characters put the CR in the last byte of the first 64 KiB and the LF in the first byte
  // of the next; the pair must still count as one line end.
  const std::string block(64 * 1024 - 1, 'x');  // puts a CR LF across the read blocks
  const struct {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF alone", "a\nb\n", {"a", "b"}},
      {"CR alone", "a\rb\r", {"a", "b"}},
      {"empty line", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"no final line end", "a\r\nb", {"a", "b"}},
      {"one empty line", "\r\n", {""}},
      {"empty file", "", {}},
      {"final Ctrl-Z", "a\r\nb\r\n\x1A", {"a", "b"}},
      {"Ctrl-Z ends the text", "a\x1A\r\nb\r\n", {"a"}},
      {"only Ctrl-Z", "\x1A", {}},
      {"bytes as they are", std::string("x\0y\x80\xFF\xB3\r\n", 8), {std::string("x\0y\x80\xFF\xB3", 6)}},
      {"CR LF across blocks", block + "\r\nb", {block, "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    Host host(dir.path());
    dir.Put("T.TXT", c.bytes);
    // The file was put as T.TXT, so this also needs names to match without regard to case.
    EXPECT_EQ(read_all(host, "t.txt"), c.lines);
  }
}

TEST(TextFile, LongLinesAreCutAndTheRestSkipped) {
  TempFolder dir;
  Host host(dir.path());
  // A 1 MiB line with no line end after it costs no more than the line kept.
  dir.Put("LONG.TXT", "short\r\n" + std::string(300, 'a') + "\r\n" + std::string(1 << 20, 'b'));
  Lines lines = read_all(host, "LONG.TXT", TextFile::MaxLineChars);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "short");
  EXPECT_EQ(lines[1], std::string(TextFile::MaxLineChars, 'a'));
  EXPECT_EQ(lines[2], std::string(TextFile::MaxLineChars, 'b'));
  // The rest of a cut line is dropped, not handed out as the next line: 300 a's at a limit of 3
  // give one aaa, not a hundred.
  EXPECT_EQ(read_all(host, "LONG.TXT", 3), (Lines{"sho", "aaa", "bbb"}));
}

TEST(TextFile, WritesCrLfAndReplacesOnClose) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("CHART.BAR", "old\r\n");
  TextFile file = host.CreateText("chart.bar");
  file.WriteLine("a");
  file.Write("b");
  // Write adds no line end, so b and c share the line bc.
  file.WriteLine("c");
  file.WriteLine();
  EXPECT_EQ(dir.Read("CHART.BAR"), "old\r\n");  // untouched until complete
  file.Close();
  EXPECT_EQ(dir.Read("CHART.BAR"), "a\r\nbc\r\n\r\n");
  // A single entry shows that no working file is left and that chart.bar replaced CHART.BAR.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"CHART.BAR"}));
}

TEST(TextFile, AnAbandonedWriteLeavesTheOldFile) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("CHART.BAR", "old\r\n");
  {
    // Leaving this block destroys the file without Close, which has to drop the new text.
    TextFile file = host.CreateText("CHART.BAR");
    file.WriteLine(std::string(200000, 'n'));
  }  // a run-time error unwinds past it
  EXPECT_EQ(dir.Read("CHART.BAR"), "old\r\n");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"CHART.BAR"}));
}

TEST(TextFile, UseOutsideItsModeIsARunTimeError) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("IN.TXT", "x\r\n");
  TextFile closed;
  TextFile reader = host.OpenText("IN.TXT");
  TextFile writer = host.CreateText("OUT.TXT");
  const struct {
    const char* what;
    std::function<void()> action;
    int code;
  } cases[] = {
      {"read a closed file", [&] { closed.ReadLine(); }, ErrorCode::FileNotOpen},
      {"close a closed file", [&] { closed.Close(); }, ErrorCode::FileNotOpen},
      {"write a closed file", [&] { closed.WriteLine("x"); }, ErrorCode::FileNotOpen},
      {"read a file being written", [&] { writer.ReadLine(); }, ErrorCode::FileNotOpenForInput},
      {"write a file being read", [&] { reader.WriteLine("x"); }, ErrorCode::FileNotOpenForOutput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CodeOf(c.action), c.code);
  }
}

TEST(TextFile, DevicesReadEmptyAndWriteNowhere) {
  TempFolder dir;
  Host host(dir.path());
  TextFile in = host.OpenText("NUL");
  EXPECT_TRUE(in.Eof());
  in.Close();
  TextFile out = host.CreateText("CHARTS\\nul.bar");  // a device in any folder, even a missing one
  out.WriteLine("gone");
  out.Close();
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(TextFile, AMovedFileKeepsReadingAndWriting) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("IN.TXT", "first\r\nsecond\r\n");
  std::optional<TextFile> opened = host.OpenText("IN.TXT");
  TextFile reader(std::move(*opened));
  opened.reset();  // the moved-from file owns nothing any more
  EXPECT_EQ(reader.ReadLine(), "first");
  TextFile other;
  // One line is already read, so the read position has to move with the file for second to come
  // next.
  other = std::move(reader);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(other.ReadLine(), "second");
  other.Close();

  std::optional<TextFile> created = host.CreateText("OUT.TXT");
  TextFile writer(std::move(*created));
  // Destroying the moved-from file must not discard the output that writer now holds.
  created.reset();
  writer.WriteLine("kept");
  writer.Close();
  EXPECT_EQ(dir.Read("OUT.TXT"), "kept\r\n");
}
