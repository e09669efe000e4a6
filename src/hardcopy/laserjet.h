#pragma once
// LaserJet raster output: every screen row (upright) or screen column (sideways) becomes
// one PCL raster row of one bit per pixel, all colours but 0 black; every third raster
// row goes out twice, because screen pixels are taller than wide.
#include <string>
#include <string_view>

#include "hardcopy/byte_sink.h"
#include "hardcopy/dot_matrix.h"
#include "hardcopy/hardcopy_monitor.h"
#include "hardcopy/printer_record.h"
#include "hardcopy/screen_image.h"

// ESC "*b", the row's byte count (its first two digits), "W".
std::string RowPrefix(int bytes);
// Bytes of one raster row: the whole bytes that fit in n + 1 pixels.
int RasterRowBytes(int n);

// The whole job from the resolution to the end-raster command; progress_text is shown
// at row 10 of an upright chart. A key stops it before the next row; the end-raster
// command is still sent.
OutputEnd LaserJetRaster(const ScreenImage& screen, const PrinterDriverRecord& printer, bool upright,
                         ByteSink& out, HardcopyMonitor& monitor, std::string_view progress_text);
