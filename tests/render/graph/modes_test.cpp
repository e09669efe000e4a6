// Adapters, drivers and modes: detection, mode tables, foreign modes, registration,
// palettes, aspect ratios and the change counter.
#include <gtest/gtest.h>

#include <set>

#include "render/graph/graph.h"
#include "render/graph/graph_fixture.h"

namespace {

// StartedGraph puts the adapter straight into the mode, and the mode number must come back
// unchanged. Coordinates and colours count from 0, so the maxima are one below the table's values:
// Vga mode 2 is 640x480 in 16 colours and gives 639, 479 and 15.
TEST(GraphModes, EveryDriversModeTable) {
  const struct { Adapter adapter; int driver, mode, width, height, colors; } cases[] = {
      {Adapter::Cga, 1, 0, 320, 200, 4},      {Adapter::Cga, 1, 1, 320, 200, 4},
      {Adapter::Cga, 1, 2, 320, 200, 4},      {Adapter::Cga, 1, 3, 320, 200, 4},
      {Adapter::Cga, 1, 4, 640, 200, 2},      {Adapter::Mcga, 2, 0, 320, 200, 4},
      {Adapter::Mcga, 2, 3, 320, 200, 4},     {Adapter::Mcga, 2, 4, 640, 200, 2},
      {Adapter::Mcga, 2, 5, 640, 480, 2},     {Adapter::Ega, 3, 0, 640, 200, 16},
      {Adapter::Ega, 3, 1, 640, 350, 16},     {Adapter::Ega64, 4, 0, 640, 200, 16},
      {Adapter::Ega64, 4, 1, 640, 350, 4},    {Adapter::EgaMono, 5, 3, 640, 350, 2},
      {Adapter::Herc, 7, 0, 720, 348, 2},     {Adapter::Att400, 8, 0, 320, 200, 4},
      {Adapter::Att400, 8, 4, 640, 200, 2},   {Adapter::Att400, 8, 5, 640, 400, 2},
      {Adapter::Vga, 9, 0, 640, 200, 16},     {Adapter::Vga, 9, 1, 640, 350, 16},
      {Adapter::Vga, 9, 2, 640, 480, 16},     {Adapter::Pc3270, 10, 0, 720, 350, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("driver " + std::to_string(c.driver) + " mode " + std::to_string(c.mode));
    Graph g = StartedGraph(c.adapter, c.mode);
    EXPECT_EQ(g.GetGraphMode(), c.mode);
    EXPECT_EQ(g.Width(), c.width);
    EXPECT_EQ(g.Height(), c.height);
    EXPECT_EQ(g.GetMaxX(), c.width - 1);
    EXPECT_EQ(g.GetMaxY(), c.height - 1);
    EXPECT_EQ(g.GetMaxColor(), c.colors - 1);
    const std::string name = g.GetModeName(c.mode);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 20u);
  }
}

// Detection runs through InitGraph, which writes the driver and mode it chose back into its two
// arguments. The mode is the driver's highest one, so Vga ends in mode 2 of 0 to 2. StartedGraph
// has already started the graph, so this second start must also end without an error.
TEST(GraphModes, DetectionFindsTheAdapterAndItsHighestMode) {
  const struct { Adapter adapter; int driver, mode, max_mode; const char* driver_name; } cases[] = {
      {Adapter::Vga, 9, 2, 2, "VGA"},         {Adapter::Ega, 3, 1, 1, "EGA"},
      {Adapter::Ega64, 4, 1, 1, "EGA64"},     {Adapter::EgaMono, 5, 3, 3, "EGAMONO"},
      {Adapter::Cga, 1, 4, 4, "CGA"},         {Adapter::Mcga, 2, 5, 5, "MCGA"},
      {Adapter::Herc, 7, 0, 0, "HERCMONO"},   {Adapter::Att400, 8, 5, 5, "ATT400"},
      {Adapter::Pc3270, 10, 0, 0, "PC3270"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AdapterName(c.adapter)));
    Graph g = StartedGraph(c.adapter);
    int driver = GraphDriverId::Detect, mode = 0;
    g.InitGraph(driver, mode, "");
    EXPECT_EQ(g.GraphResult(), GraphError::Ok);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(g.GetMaxMode(), c.max_mode);
    EXPECT_EQ(g.GetDriverName(), c.driver_name);
    EXPECT_TRUE(g.InGraphics());
  }
}

// The range depends on the driver asked about, so one Vga graph can answer for all rows. Numbers
// without a driver, here 6, 0, 11 and -5, give -1 for both ends. A range need not begin at 0:
// driver 5 has mode 3 alone.
TEST(GraphModes, ModeRangeOfEveryDriver) {
  const struct { int driver, lo, hi; } cases[] = {
      {1, 0, 4}, {2, 0, 5}, {3, 0, 1},   {4, 0, 1},   {5, 3, 3},   {6, -1, -1},
      {7, 0, 0}, {8, 0, 5}, {9, 0, 2},   {10, 0, 0},  {0, -1, -1}, {11, -1, -1},
      {-5, -1, -1},
  };
  Graph g = StartedGraph(Adapter::Vga);
  for (const auto& c : cases) {
    SCOPED_TRACE("driver " + std::to_string(c.driver));
    int lo = 99, hi = 99;
    g.GetModeRange(c.driver, lo, hi);
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
  int lo = 99, hi = 99;
  g.GetModeRange(GraphDriverId::Current, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2);
}

TEST(GraphModes, ModeNamesDifferWithinADriver) {
  for (Adapter a : {Adapter::Vga, Adapter::Cga, Adapter::Mcga, Adapter::Att400}) {
    Graph g = StartedGraph(a);
    std::set<std::string> names;
    // The set drops duplicates, so two modes sharing a name leave it smaller than the mode count.
    // Counting from 0 fits these four adapters because their modes start there.
    for (int m = 0; m <= g.GetMaxMode(); ++m) names.insert(g.GetModeName(m));
    EXPECT_EQ(static_cast<int>(names.size()), g.GetMaxMode() + 1) << AdapterName(a);
  }
}

// SetGraphMode clamps a mode outside the driver's range to the nearer end and reports no error. On
// Vga, 5 becomes 2 and -3 becomes 0; EgaMono has mode 3 alone, so both 0 and 9 end there.
TEST(GraphModes, ForeignModesAreTakenAsTheNearest) {
  const struct { Adapter adapter; int asked, got; } cases[] = {
      {Adapter::Vga, 5, 2},  {Adapter::Vga, -3, 0},   {Adapter::Vga, 1, 1},
      {Adapter::Ega, 2, 1},  {Adapter::EgaMono, 0, 3}, {Adapter::EgaMono, 9, 3},
      {Adapter::Herc, 2, 0}, {Adapter::Cga, 5, 4},    {Adapter::Pc3270, 32767, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AdapterName(c.adapter)) + " mode " + std::to_string(c.asked));
    Graph g = StartedGraph(c.adapter);
    g.SetGraphMode(c.asked);
    EXPECT_EQ(g.GetGraphMode(), c.got);
    EXPECT_EQ(g.GraphResult(), GraphError::Ok);
    EXPECT_TRUE(g.InGraphics());
  }
}

// If the adapter can show the driver asked for, the driver number stays and the mode is clamped,
// so Cga mode 9 on Vga becomes 4. Otherwise the error code replaces the driver number and the mode
// is left as given: Vga mode 2 on a Cga adapter gives -2 and keeps 2.
TEST(GraphModes, ExplicitDriversTheAdapterCanOrCannotShow) {
  const struct {
    Adapter adapter;
    int driver, mode;
    int result, driver_after, mode_after;
  } cases[] = {
      {Adapter::Vga, GraphDriverId::Cga, 9, GraphError::Ok, 1, 4},
      {Adapter::Vga, GraphDriverId::Ega, 0, GraphError::Ok, 3, 0},
      {Adapter::Vga, GraphDriverId::HercMono, 0, GraphError::NotDetected, -2, 0},
      {Adapter::Cga, GraphDriverId::Vga, 2, GraphError::NotDetected, -2, 2},
      {Adapter::Herc, GraphDriverId::HercMono, 0, GraphError::Ok, 7, 0},
      {Adapter::Vga, GraphDriverId::Reserved, 0, GraphError::InvalidDriver, -4, 0},
      {Adapter::Vga, 42, 0, GraphError::InvalidDriver, -4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AdapterName(c.adapter)) + " driver " + std::to_string(c.driver));
    Graph g = StartedGraph(c.adapter);
    int driver = c.driver, mode = c.mode;
    g.InitGraph(driver, mode, "");
    EXPECT_EQ(g.GraphResult(), c.result);
    EXPECT_EQ(driver, c.driver_after);
    EXPECT_EQ(mode, c.mode_after);
  }
}

TEST(GraphModes, RegistrationNumbersAndUnregisteredDrivers) {
  Graph g(Adapter::Vga);
  EXPECT_EQ(g.RegisterBGIdriver(BuiltinDriver::Cga), 1);
  EXPECT_EQ(g.RegisterBGIdriver(BuiltinDriver::Herc), 7);
  EXPECT_EQ(g.RegisterBGIfont(BuiltinFont::Gothic), 4);
  EXPECT_EQ(g.RegisterBGIfont(BuiltinFont::Triplex), 1);
  // A value outside the enumeration gives a negative return and also sets the result, with
  // separate codes for drivers and fonts.
  EXPECT_LT(g.RegisterBGIdriver(static_cast<BuiltinDriver>(17)), 0);
  EXPECT_EQ(g.GraphResult(), GraphError::InvalidDriver);
  EXPECT_LT(g.RegisterBGIfont(static_cast<BuiltinFont>(-1)), 0);
  EXPECT_EQ(g.GraphResult(), GraphError::InvalidFont);

  // The EGA/VGA driver is not registered: detection finds VGA but cannot start it.
  int driver = GraphDriverId::Detect, mode = 0;
  g.InitGraph(driver, mode, "");
  EXPECT_EQ(driver, GraphError::FileNotFound);
  EXPECT_EQ(g.GraphResult(), GraphError::FileNotFound);
  EXPECT_EQ(g.GraphResult(), GraphError::Ok);  // reading the result resets it
  EXPECT_FALSE(g.InGraphics());
  EXPECT_FALSE(g.GraphErrorMsg(GraphError::FileNotFound).empty());
  EXPECT_NE(g.GraphErrorMsg(GraphError::FileNotFound), g.GraphErrorMsg(GraphError::NotDetected));

  // A CGA adapter only needs the CGA driver.
  g.SetAdapter(Adapter::Cga);
  // The failed start left an error code in driver, so it has to be set to Detect again before the
  // next attempt.
  driver = GraphDriverId::Detect;
  g.InitGraph(driver, mode, "");
  EXPECT_EQ(g.GraphResult(), GraphError::Ok);
  EXPECT_EQ(driver, GraphDriverId::Cga);
}

// Follows a graph through its states: not started, started, back in text mode, and closed.
// RestoreCrtMode keeps the driver, so SetGraphMode can return to graphics afterwards; CloseGraph
// gives it up, and SetGraphMode then fails with NoInitGraph as it does before the first start.
TEST(GraphModes, ModeCallsBeforeAndAfterGraphics) {
  Graph g(Adapter::Vga);
  g.SetGraphMode(1);
  EXPECT_EQ(g.GraphResult(), GraphError::NoInitGraph);
  EXPECT_FALSE(g.InGraphics());
  // Drawing without a screen does nothing at all.
  g.Line(0, 0, 100, 100);
  g.Bar(0, 0, 10, 10);
  g.FloodFill(1, 1, 15);
  g.OutTextXY(0, 0, "TEXT");
  g.DrawTextCell(1, 1, 'A', 15, 0);
  EXPECT_EQ(g.GetPixel(0, 0), 0);

  g = StartedGraph(Adapter::Vga);
  g.Bar(0, 0, 9, 9);
  g.RestoreCrtMode();
  EXPECT_FALSE(g.InGraphics());
  EXPECT_EQ(g.GetMaxX(), 639);  // the mode's size stays known for measuring
  g.SetGraphMode(2);
  EXPECT_TRUE(g.InGraphics());
  EXPECT_EQ(LitCount(g), 0);  // switching clears
  g.CloseGraph();
  g.SetGraphMode(2);
  EXPECT_EQ(g.GraphResult(), GraphError::NoInitGraph);
}

// The settings are first moved away from their defaults, so that finding the defaults after
// SetGraphMode shows a reset. The viewport must become the full new screen, which has 350 lines
// where mode 2 had 480.
TEST(GraphModes, SwitchingResetsTheDrawingState) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetColor(3);
  g.SetBkColor(1);
  g.SetViewPort(10, 10, 20, 20, true);
  g.MoveTo(5, 5);
  g.SetTextJustify(Justify::Centre, Justify::Centre);
  g.SetGraphMode(1);
  EXPECT_EQ(g.GetColor(), 15);
  EXPECT_EQ(g.GetBkColor(), 0);
  ViewPortType v;
  g.GetViewSettings(v);
  EXPECT_EQ(v.x1, 0);
  EXPECT_EQ(v.y1, 0);
  EXPECT_EQ(v.x2, 639);
  EXPECT_EQ(v.y2, 349);
  EXPECT_TRUE(v.clip);
  EXPECT_EQ(g.GetX(), 0);
  EXPECT_EQ(g.GetY(), 0);
}

// Corners must lie on the screen and be in order; equal corners make a viewport of one pixel. With
// 640 columns, x2 = 639 passes and x2 = 640 is refused. A refused call leaves the earlier viewport
// in force, including its clip flag.
TEST(GraphModes, ViewPortOutsideTheScreenIsRefused) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  const struct { int x1, y1, x2, y2; bool ok; } cases[] = {
      {0, 0, 639, 479, true}, {10, 20, 10, 20, true}, {-1, 0, 10, 10, false},
      {0, 0, 640, 10, false}, {0, 0, 10, 480, false}, {20, 0, 10, 10, false},
      {0, 20, 10, 10, false},
  };
  for (const auto& c : cases) {
    g.SetViewPort(5, 5, 50, 50, false);
    // Reading resets the result, so an error from an earlier step cannot be taken for this row's.
    g.GraphResult();
    g.SetViewPort(c.x1, c.y1, c.x2, c.y2, true);
    ViewPortType v;
    g.GetViewSettings(v);
    EXPECT_EQ(g.GraphResult() == GraphError::Ok, c.ok);
    EXPECT_EQ(v.x1, c.ok ? c.x1 : 5);
    EXPECT_EQ(v.clip, c.ok);
  }
}

// The ratio is a pixel's width against its height, with yasp fixed at 10000. On a screen four wide
// and three high, xasp is 10000 * 4 * height / (3 * width), rounded. For 640x350 that is 14000000
// / 1920 = 7291.67, so 7292; 640x480 has square pixels and gives 10000.
TEST(GraphModes, AspectRatioFollowsTheModesShapeOnAFourByThreeScreen) {
  const struct { Adapter adapter; int mode, xasp; } cases[] = {
      {Adapter::Vga, 2, 10000}, {Adapter::Vga, 1, 7292}, {Adapter::Vga, 0, 4167},
      {Adapter::Cga, 0, 8333},  {Adapter::Herc, 0, 6444}, {Adapter::Att400, 5, 8333},
      {Adapter::Pc3270, 0, 6481},
  };
  for (const auto& c : cases) {
    Graph g = StartedGraph(c.adapter, c.mode);
    int xasp = 0, yasp = 0;
    g.GetAspectRatio(xasp, yasp);
    EXPECT_EQ(yasp, 10000);
    EXPECT_EQ(xasp, c.xasp) << AdapterName(c.adapter) << " mode " << c.mode;
  }
}

// Entry 0 is black, and the four-colour Cga modes differ in the other three. Modes 0 and 1 use the
// bright versions of the colours in modes 2 and 3, 8 higher in the standard palette: 10, 12, 14
// against 2, 4, 6.
TEST(GraphModes, PalettesOfTheModes) {
  const Rgb black = StandardPalette[0], white = StandardPalette[15];
  const struct { Adapter adapter; int mode; Rgb p1, p2, p3; } cases[] = {
      {Adapter::Cga, 0, StandardPalette[10], StandardPalette[12], StandardPalette[14]},
      {Adapter::Cga, 1, StandardPalette[11], StandardPalette[13], StandardPalette[15]},
      {Adapter::Cga, 2, StandardPalette[2], StandardPalette[4], StandardPalette[6]},
      {Adapter::Cga, 3, StandardPalette[3], StandardPalette[5], StandardPalette[7]},
      {Adapter::Att400, 1, StandardPalette[11], StandardPalette[13], StandardPalette[15]},
      {Adapter::Vga, 2, StandardPalette[1], StandardPalette[2], StandardPalette[3]},
  };
  for (const auto& c : cases) {
    Graph g = StartedGraph(c.adapter, c.mode);
    const auto p = g.Palette();
    EXPECT_EQ(p[0], black);
    EXPECT_EQ(p[1], c.p1);
    EXPECT_EQ(p[2], c.p2);
    EXPECT_EQ(p[3], c.p3);
  }
  for (Adapter a : {Adapter::Cga, Adapter::Herc, Adapter::EgaMono, Adapter::Pc3270, Adapter::Mcga}) {
    Graph g = StartedGraph(a);  // their highest modes have two colours
    ASSERT_EQ(g.GetMaxColor(), 1);
    EXPECT_EQ(g.Palette()[0], black);
    EXPECT_EQ(g.Palette()[1], white);
  }
  EXPECT_EQ(StartedGraph(Adapter::Vga).Palette(), StandardPalette);
}

// SetBkColor changes palette entry 0 and leaves the stored pixels alone, so pixels of value 0 take
// on the new colour when shown. The change counter still has to move, because the visible picture
// differs.
TEST(GraphModes, BackgroundColourChangesWhatZeroShowsNotThePixels) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetFillStyle(FillStyleId::Solid, 4);
  g.Bar(0, 0, 3, 3);
  const std::string before = Picture(g, 0, 0, 7, 7);
  const uint64_t changes = g.Changes();
  g.SetBkColor(1);
  EXPECT_GT(g.Changes(), changes);
  EXPECT_EQ(Picture(g, 0, 0, 7, 7), before);
  EXPECT_EQ(g.GetPixel(5, 5), 0);
  EXPECT_EQ(g.Palette()[0], StandardPalette[1]);
  EXPECT_EQ(g.Palette()[4], StandardPalette[4]);
  g.SetBkColor(16 + 2);  // beyond 15: the colour bits
  EXPECT_EQ(g.GetBkColor(), 2);
}

TEST(GraphModes, ChangeCounterMovesWithPixelsPaletteAndMode) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  const struct { const char* what; void (*act)(Graph&); bool changes; } cases[] = {
      {"line", [](Graph& x) { x.Line(0, 0, 5, 5); }, true},
      {"bar", [](Graph& x) { x.Bar(0, 0, 5, 5); }, true},
      {"pixel", [](Graph& x) { x.PutPixel(1, 1, 3); }, true},
      {"text", [](Graph& x) { x.OutTextXY(1, 1, "A"); }, true},
      {"text cell", [](Graph& x) { x.DrawTextCell(1, 1, 'A', 7, 0); }, true},
      {"clear", [](Graph& x) { x.ClearDevice(); }, true},
      {"background", [](Graph& x) { x.SetBkColor(3); }, true},
      {"mode", [](Graph& x) { x.SetGraphMode(1); }, true},
      {"text mode", [](Graph& x) { x.RestoreCrtMode(); }, true},
      {"read pixel", [](Graph& x) { (void)x.GetPixel(1, 1); }, false},
      {"set colour", [](Graph& x) { x.SetColor(2); }, false},
      {"measure", [](Graph& x) { (void)x.TextWidth("ABC"); }, false},
  };
  for (const auto& c : cases) {
    // One graph serves all rows in order, and the text mode row leaves graphics. Going back
    // happens before the counter is read, so the switch is not counted for the next row.
    if (!g.InGraphics()) g.SetGraphMode(2);
    const uint64_t before = g.Changes();
    c.act(g);
    EXPECT_EQ(g.Changes() > before, c.changes) << c.what;
  }
}

// Names are matched without regard to case, and an unknown one such as svga gives nullopt rather
// than a default. The name printed for an adapter must read back as the same adapter.
TEST(GraphModes, AdapterNames) {
  const struct { const char* name; std::optional<Adapter> adapter; } cases[] = {
      {"vga", Adapter::Vga},       {"EGA", Adapter::Ega},     {"ega64", Adapter::Ega64},
      {"EgaMono", Adapter::EgaMono}, {"cga", Adapter::Cga},   {"mcga", Adapter::Mcga},
      {"herc", Adapter::Herc},     {"att400", Adapter::Att400}, {"pc3270", Adapter::Pc3270},
      {"svga", std::nullopt},      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AdapterFromName(c.name), c.adapter) << c.name;
    if (c.adapter) {
      EXPECT_EQ(AdapterFromName(AdapterName(*c.adapter)), c.adapter);
    }
  }
}

}  // namespace
