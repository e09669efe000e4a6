#pragma once
// The chart's titles and bars on the text screen, 30 bars to a page in two columns,
// each bar's line in the bar's own colour.
struct Program;

// Lists the chart and waits for a key. Leaves its window open: the caller closes it when
// the listing is no longer wanted. With no bars nothing is shown and no window opened.
void ListChartData(Program& p);

// Positions of the listing, rows and columns of its window.
inline constexpr int ListingFirstRow = 6;
inline constexpr int ListingLastRow = 20;     // 15 bars to a column
inline constexpr int ListingSecondColumn = 36;
inline constexpr int ListingBarsPerPage = 30;
inline constexpr int ListingPromptRow = 22;
