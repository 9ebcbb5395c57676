#pragma once

namespace korva::ui {

enum class Cursor
{
    Default,
    HourGlass,
    HandPoint
};

// The screen-wide cursor: while it is not Default it overrides every window's own.
class ScreenCursor final
{
public:
    static void set(Cursor cursor);
    static Cursor current();
};

} // namespace korva::ui
