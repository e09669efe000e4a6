#pragma once
// Bars in descending order of value: what makes a chart a Pareto chart.
struct Program;

// "NUMBER VALUE SORT": lists the chart, asks whether it is a sorted chart (the answer is
// kept in Pareto), lets the user mark bars that keep out of the order, and sorts.
void SortCommand(Program& p, int count);
