// The marketing test fixture.
#include "model_fixture.h"

#include "core/calendar.h"
#include "core/random_tables.h"
#include "core/scaling.h"
#include "plat/msgbox.h"
#include "plat/random.h"

namespace {

// The calendar only moves forward; back through the minute count.
SimTime days_before(SimTime date, int32_t days) { return minutes_to_date(date_to_minutes(date) - days * 1440); }

}  // namespace

// Prepares the model and the lots and orders the tests start from. The constructor first sets what
// is shared by the whole process: scale factors of 1, scripted message boxes and a fixed random
// seed, so that one test's settings do not carry over to the next. load() must run before set_lots
// or add_order, which reach the products through the model.
MarketingTest::MarketingTest() {
    set_scale_factors(1.0f, 1.0f);
    plat::testing::set_message_boxes_scripted(true);
    plat::testing::clear_shown_message_boxes();
    plat::srand(1);
}

void MarketingTest::load(const scenario::Company& with) {
    file = std::make_unique<ParametersFile>();
    scenario::index_text(*file, with.text());
    model = std::make_unique<StandInModel>(clock, shell, production, purchasing, finance);
    model->load_data(*file);
}

void MarketingTest::set_lots(int16_t f, int16_t p, const std::vector<int16_t>& units) {
    MrkProduct& pr = product(f, p);
    pr.inventory_list->RemoveAll();
    pr.stock = 0;
    SimTime today = clock.date;
    for (size_t i = 0; i < units.size(); ++i) {
        // The last size is today's lot and the ones before it are a week apart: three sizes give
        // lots 14, 7 and 0 days old, oldest first.
        auto* lot = new MrkLot{units[i], days_before(today, 7 * static_cast<int32_t>(units.size() - 1 - i))};
        pr.inventory_list->Append(lot);
        pr.stock = static_cast<int16_t>(pr.stock + units[i]);
    }
}

MrkOpenOrder& MarketingTest::add_order(int16_t f, int16_t p, int16_t units, int16_t days_ago) {
    MrkProduct& pr = product(f, p);
    SimTime ordered = clock.date;
    // Day 1 is Sunday and day 7 Saturday. One working day back from Monday 1 March passes both and
    // stops at Friday 26 February.
    for (int16_t i = 0; i < days_ago; ++i) {
        ordered = days_before(ordered, 1);
        while (day_of_week(ordered) == 1 || day_of_week(ordered) == 7) ordered = days_before(ordered, 1);
    }
    // The day of the order counts as the first of the qlt, so a qlt of 3 is due two working days
    // later.
    auto* o = new MrkOpenOrder{ordered,
                               clock.add_working_days(ordered, 1),
                               clock.add_working_days(ordered, static_cast<int16_t>(pr.qlt - 1)),
                               f,
                               p,
                               units,
                               pr.price,
                               pr.qlt,
                               0};
    model->open_orders.Append(o);
    // Both counters rise with the list, so they agree with the open orders.
    pr.num_units_ordered = static_cast<int16_t>(pr.num_units_ordered + units);
    pr.client_backlog = static_cast<int16_t>(pr.client_backlog + units);
    return *o;
}
