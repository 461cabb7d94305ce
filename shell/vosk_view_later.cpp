// Steps of a session start: the decisions menu for the companion's Decisions browser and the
// background story.
#include "shell/vosk_view.h"

#include <array>

#include "core/file_io.h"
#include "core/language.h"
#include "marketing/marketing_view.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/decisions_menu_file.h"

// Every department rebuilds its menu texts into the shared tables on the way; the tables get
// the current department's texts back afterwards, since its commands are looked up in them. A
// file that cannot be written is left as it is, without a message: the browser then finds no
// menu.
void CVoskView::WriteDecisionsMenu() {
    if (!m_marketing || !m_production || !m_purchasing) return;
    const MenuTextTables current_texts = m_menu_tables;
    const DecisionsMenuCaptions captions{translate_text("Decisions"), translate_text("&Close"),
                                         translate_text("Actions"), translate_text("Policies")};
    const std::array<DecisionsMenuDepartment, DECISIONS_DEPARTMENTS_FILLED> departments{
        decisions_menu_department(*m_marketing, "Marketing"),
        decisions_menu_department(*m_production, "Production"),
        decisions_menu_department(*m_purchasing, "Purchasing")};
    m_menu_tables = current_texts;
    write_whole_file(DECISIONS_MENU_FILE, decisions_menu_bytes(captions, departments));
}

void CVoskView::ShowStoryAtSessionStart() { ShowBackgroundStory(); }
