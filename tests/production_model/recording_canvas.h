#pragma once
// A canvas that records what is drawn on it, in order, instead of drawing: the machine box
// and routing tests read the calls back. Text is measured 6 pixels a character by 10.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "production/machine_box.h"

struct CanvasCall {
    enum Op { FilledBox, Bar, Outline, Line, Text } op;
    int32_t a = 0, b = 0, c = 0, d = 0;  // x, y, w, h (filled box); left, top, right, bottom; x1, y1, x2, y2; x, y
    plat::Colorref colour = 0;           // fill, line or ink
    plat::Colorref back = 0;             // texts only
    std::string text;
    int32_t font = -1;
};

class RecordingCanvas : public BoxCanvas {
public:
    void filled_box(int32_t x, int32_t y, int32_t w, int32_t h, plat::Colorref fill) override {
        calls.push_back({CanvasCall::FilledBox, x, y, w, h, fill, 0, {}, font});
    }
    void bar(int32_t l, int32_t t, int32_t r, int32_t b, plat::Colorref fill) override {
        calls.push_back({CanvasCall::Bar, l, t, r, b, fill, 0, {}, font});
    }
    void outline(int32_t l, int32_t t, int32_t r, int32_t b, plat::Colorref colour) override {
        calls.push_back({CanvasCall::Outline, l, t, r, b, colour, 0, {}, font});
    }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, plat::Colorref colour) override {
        calls.push_back({CanvasCall::Line, x1, y1, x2, y2, colour, 0, {}, font});
    }
    void select_font(int32_t index) override { font = index; }
    void text(std::string_view text, int32_t x, int32_t y, plat::Colorref colour, plat::Colorref back) override {
        calls.push_back({CanvasCall::Text, x, y, 0, 0, colour, back, std::string(text), font});
    }
    plat::Size text_size(std::string_view text) override { return {static_cast<int32_t>(text.size()) * 6, 10}; }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const CanvasCall& c : calls)
            if (c.op == CanvasCall::Text) out.push_back(c.text);
        return out;
    }
    std::vector<CanvasCall> of(CanvasCall::Op op) const {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }

    std::vector<CanvasCall> calls;
    int32_t font = -1;
};
