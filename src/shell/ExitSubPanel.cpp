#include "shell/ExitSubPanel.h"

#include "engine/Runtime.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Services.h"
#include "engine/time/Scope.h"
#include "shell/MainClass.h"

namespace pv {

ExitSubPanel::ExitSubPanel(const ClipInit& init) : Clip(init) {
    if (auto yes = child("yes")) {
        yes->setButtonMode(true);
        scope().listen(*yes, events::Click, [this](Event&) { handleExitYes(); });
    }
    if (auto no = child("no")) {
        no->setButtonMode(true);
        scope().listen(*no, events::Click, [this](Event&) { handleExitNo(); });
    }
}

void ExitSubPanel::handleExitYes() {
    if (MainClass* root = MainClass::of(*this)) {
        root->exitGame();
    } else if (Runtime* rt = Runtime::currentOrNull(); rt && rt->services().app) {
        rt->services().app->quit(0);
    }
}

void ExitSubPanel::handleExitNo() { setVisible(false); }

}  // namespace pv
