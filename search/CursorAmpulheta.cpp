/*
 * Sets the hourglass on construction and the default cursor, not the previous one, on destruction.
 */
#include "search/CursorAmpulheta.h"

#include "platform/ui/ScreenCursor.h"

CursorAmpulheta::CursorAmpulheta()
{
    korva::ui::ScreenCursor::set(korva::ui::Cursor::HourGlass);
}

CursorAmpulheta::~CursorAmpulheta()
{
    korva::ui::ScreenCursor::set(korva::ui::Cursor::Default);
}
