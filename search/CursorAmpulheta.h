#pragma once

// Shows the hourglass for as long as it lives, so the cursor comes back also when a search fails.
class CursorAmpulheta final
{
public:
    CursorAmpulheta();
    ~CursorAmpulheta();
    CursorAmpulheta(const CursorAmpulheta &) = delete;
    CursorAmpulheta &operator=(const CursorAmpulheta &) = delete;
};
