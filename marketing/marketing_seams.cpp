// Operations whose rules come with the forecast screen and the links' listeners. Each stands
// at its final name with the neutral result the day step needs until then.
#include "core/fatal.h"
#include "marketing/marketing_model.h"

void MarketingModel::dlg_forecast() { not_implemented("dlg_forecast"); }

void MarketingModel::on_links_changed() {}
