#pragma once
// PNG pictures of the graphics screen: headless snapshots and the batch renderer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/indexed_png.h"

class Graph;

// What the graphics screen shows now, written to path; false when it cannot be written.
bool WritePngSnapshot(const Graph& graph, const std::string& path);
