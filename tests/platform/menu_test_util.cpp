// Message maps of the menu tests' frame and view.
#include "menu_test_util.h"

namespace menutest {

MSGMAP_BEGIN(MenuView, plat::Wnd)
    COMMAND_ENTRY(ID_VIEWS, on_views)
MSGMAP_END()

MSGMAP_BEGIN(MenuFrame, plat::FrameWnd)
    COMMAND_ENTRY(ID_PLAIN, on_plain)
    COMMAND_ENTRY(ID_GREYED, on_plain)
    COMMAND_ENTRY(ID_DISABLED_BY_UPDATE, on_disabled_by_update_command)
    UPDATE_ENTRY(ID_DISABLED_BY_UPDATE, on_update_disable)
    UPDATE_ENTRY(ID_CHECKED_BY_UPDATE, on_update_check)
    COMMAND_RANGE_ENTRY(32770, 32830, on_plain)
    COMMAND_ENTRY(57664, on_plain)
MSGMAP_END()

}  // namespace menutest
