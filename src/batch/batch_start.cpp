/*
 * Starts graphics in the given mode, returns to text mode and leaves an empty document, ready for
 * a run without menus.
 */
#include "batch/private/batch_start.h"

#include "document/chart_document.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/video_mode.h"

void StartBatchProgram(Program& p, int video_mode) {
  p.render.VideoMode = p.render.GraphMode = static_cast<int16_t>(video_mode);
  p.render.ModeChosen = true;
  ClearChartArea(p.chart);
  RegisterGraphics(p);
  StartGraphics(p, video_mode);
  p.graph.RestoreCrtMode();
  ResetDocument(p.chart);
  // Set after ResetDocument, so these values stand whatever it writes.
  p.chart.TopTitleColor = 15;
  p.chart.SecondTitleColor = 11;
  p.chart.VerticalTitleColor = 15;
  p.chart.FileName.clear();
  p.chart.BarCount = 0;
}
