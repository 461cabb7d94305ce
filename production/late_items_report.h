#pragma once
// The day's late-items report: the main view's warning list rebuilt from the late orders, the
// materials under their red lines, the late constraint work orders, the thin shipping buffers
// and the late replenishment orders, each group under its heading; the Warning buttons show
// while the list holds anything, and the Red Warnings window (when open) shows its lines.
class DepartmentHost;
class ProductionModel;

// Answers whether any group added a line.
bool report_late_items(ProductionModel& model, DepartmentHost& host);
