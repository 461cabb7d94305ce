#pragma once
// The finance view's menus: the twelve reports of the Information menu and the single blank
// entries of the Actions and Policies menus, and the help context the view opens.
#include <cstdint>
#include <string>
#include <vector>

struct FinanceMenuTexts {
    std::vector<std::string> information;  // commands 301 on
    std::vector<std::string> actions;      // 401
    std::vector<std::string> policies;     // 501
};

// Every text translated.
FinanceMenuTexts finance_menu_texts();

// 17 while the summary graphs show, else 14.
int16_t finance_help_context(bool summary_graphs_shown);
