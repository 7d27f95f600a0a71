#pragma once
// The gallery's sample dialog (opened by its Shop button): the standard dialog frame with a reward
// picture, a line of text and a Collect button that closes it and raises a toast.
#include "dialogs/UIBase.h"

namespace ws::demo {

class SampleDialog : public UIBase {
public:
    static constexpr const char* TemplatePath = "Prefabs/SampleDialog";
    static void Register();

    // Closes the dialog and tells the player through the toast.
    void Collect();
};

}  // namespace ws::demo
