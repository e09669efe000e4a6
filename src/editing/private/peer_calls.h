#pragma once
// The routines of the other rooms that the editing dialogs end in: the layout reset and
// the margin positioning, the colour helpers of the colour dialogs, the plotters and the
// stamp, and the chart files of the data entry (merge and breakout).
#include "document/chart_file.h"
#include "document/file_commands.h"
#include "render/horizontal_chart.h"
#include "render/layout.h"
#include "render/titles.h"
#include "render/vertical_chart.h"
