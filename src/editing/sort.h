#pragma once
// Bars in descending order of value: what makes a chart a Pareto chart.
struct Program;

// "NUMBER VALUE SORT": lists the chart, asks whether it is a sorted chart (the answer is
// kept in Pareto), lets the user mark bars that keep out of the order, and sorts.
void SortCommand(Program& p, int count);

// Sorts bars 1..count in place, largest value first, equal values in their old order;
// then the bars excluded from the sort go behind the others, again largest first. Value,
// label, colour, pattern and the exclusion mark move with their bar; the breakout marks
// and the exploded pie slices stay with the position.
void SortBars(Program& p, int count);
