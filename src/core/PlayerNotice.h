#pragma once

#include <string>

// Tells the player something from code that has no toast of its own: the message
// is logged (escaped, as it may carry outside text) and shown in the screen's toast
// (ToastScript), when the screen has one.
class PlayerNotice {
public:
    static void Show(const std::string& message);
};
