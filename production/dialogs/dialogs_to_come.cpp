// Dialogs of this folder that are not built yet: each names its class.
#include "core/fatal.h"
#include "production/dialogs/production_dialogs.h"

void run_master_production_schedule(CProductionView&) { not_implemented("CMasterProductionScheduleDlg"); }
