#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Builds the rating popup's template "PopupRate" (an asset, copied by the home
// screen for each rating): a dim backdrop over its whole parent that takes every
// click behind it, and in its middle a panel with the title, the five star buttons
// btn01 to btn05, the hidden "Send feedback" (btnFeedback) and "Rate in the store"
// (btnSubmit) buttons and the close button btnClose, run by its PopupRateScript,
// which wires the buttons itself. It fills the rectangle of the UI object it is put
// under, so under a full-screen parent it sits in the middle of the screen.
engine::GameObject* BuildPopupRateTemplate();

}
