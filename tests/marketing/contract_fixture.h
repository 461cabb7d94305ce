#pragma once
// The small company's contracts run by the model's own rules; the stand-in boxes answer as a
// test queues them, and the decisions logged are recorded.
#include <string>
#include <vector>

#include "model_fixture.h"
#include "plat/msgbox.h"

inline SimTime on(int16_t day, int16_t month, int16_t year = 2027) {
    return SimTime{static_cast<int16_t>(year - 1900), month, day, 8, 0};
}

class ContractsTest : public MarketingTest {
protected:
    void SetUp() override {
        load();
        model->real_contracts = true;
    }
    MrkContract& contract(int16_t c, int16_t k) { return model->customers[c].contracts[k]; }
    // Accepted on its offer day with the next id.
    MrkContract& accept(int16_t c, int16_t k) {
        MrkContract& x = contract(c, k);
        x.status = CONTRACT_ACCEPTED;
        x.offered = 1;
        x.id = ++model->contract_id_counter;
        return x;
    }
    void answer(int button) { plat::testing::queue_message_box_answer(button); }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& box : plat::testing::shown_message_boxes()) out.push_back(box.caption);
        return out;
    }
    // Moves the clock to a date at 08:00, as a day step would find it.
    void today(SimTime date) { clock.date = date; }

    RecordingDecisionLog decisions;
};
