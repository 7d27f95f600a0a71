#pragma once
// The dialog manager: every dialog is made from a template registered by path, lives under the
// manager's dialog canvas (sorting layer Dialog, 1080 x 1920 reference, above every scene) and is
// tracked in a registry (path -> dialog) and an open-dialog stack (top first).
//
// Registering a dialog (once, at start-up, next to the dialog's class):
//
//   UIManager::RegisterUI(UIPath::SettingPanel, [](engine::GameObject& root) {
//       auto* panel = root.AddComponent<SettingPanel>();        // the UIBase subclass, first
//       panel->ShowType = PanelShowType::Largen;
//       // The standard look (dialogs/DialogFrame.h); it sets panel->m_Content, the rect the
//       // animations move, and wires its close button to CloseUI.
//       DialogFrame frame = MakeDialogFrame(root, "Settings", {835, 1040});
//       ... build the body under frame.body, wire buttons ...
//   });
//
// The root given to the builder is a RectTransform stretched over the screen and inactive: Show
// activates it after OnShow has seen the parameters, so the dialog's Awake and OnEnable run after
// OnShow (the fields the builder set are there already). Then, from anywhere:
//
//   UIManager::Instance().ShowUI(UIPath::SettingPanel);          // parameters: {std::any, ...}
//   UIManager::Instance().CloseUI(this);                         // from inside the dialog
//
// Events: every ShowUI publishes "UI_EVENT_EXIST_SHOW_DIALOG"; the stack becoming empty through
// CloseUI / HideUI, and CloseAllUI on a non-empty stack, publish "UI_EVENT_CLOSE_ALL_DIALOG".
// Main thread only.
#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/ComponentSingleton.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace ws {

class MessagePanel;

class UIManager : public ComponentSingleton<UIManager> {
public:
    using InstanceTransform = engine::RectTransform;

    // Registers (or replaces) a dialog template: the root is stretched over the canvas and left
    // inactive before `build` fills it; `build` must add the dialog's UIBase component to the root.
    static void RegisterUI(std::string path, engine::Templates::Builder build);

    void OnInit() override;

    // Creates and shows the dialog of `PanelPath` unless one is registered already; in every case
    // puts the path on top of the stack. The dialog, or null (logged) when the template is unknown
    // or its root has no UIBase (then the stack is left alone).
    UIBase* ShowUI(const std::string& PanelPath, const std::vector<std::any>& Parm = {});
    // ShowUI, and a newly created dialog gets the callbacks through OnResiterCallback after Show.
    UIBase* ShowUIAndResiterCallback(const std::string& PanelPath,
                                     const std::vector<std::function<void()>>& Callbacks,
                                     const std::vector<std::any>& Parm = {});
    // The registered dialog of the path, or null.
    UIBase* GetUI(const std::string& PanelPath) const;
    // Starts the dialog's closing animation and forgets it at once (registry and first stack entry).
    // Unknown paths are ignored.
    void CloseUI(const std::string& PanelPath);
    // Closes the path of the topmost stack entry whose dialog is `uiBase`; not in the stack: nothing.
    void CloseUI(UIBase* uiBase);
    // Deactivates the dialog without animation; it stays registered, its first stack entry goes.
    void HideUI(const std::string& PanelPath);
    // Hides the toast and destroys every registered dialog at once (no animation, no OnCloseOver).
    void CloseAllUI();
    // The dialog on top of the stack, or null.
    UIBase* GetLastOpenUI() const;
    // Whether some dialog of the stack is registered and active.
    bool IsOpenDailogOrPanel() const;
    // After a scene change: the canvas stays (there is no camera to follow); every dialog goes, those
    // still playing their closing animation too.
    void SceneChanged();
    // The toast: drops in from the top with the text, stays 2.3 s, goes back up.
    void ShowMessage(const std::string& str);

    // The open-dialog stack, top first (a path opened twice stands twice).
    const std::vector<std::string>& OpenStack() const { return m_UIList; }
    engine::Canvas* GetCanvas() const;
    MessagePanel* GetMessagePanel() const;

private:
    UIBase* Open(const std::string& PanelPath, const std::vector<std::any>& Parm,
                 const std::vector<std::function<void()>>* Callbacks);
    // Removes the first stack entry of the path; true when the stack became empty by it.
    bool RemoveFromStack(const std::string& PanelPath);

    engine::Handle<engine::Canvas> m_Canvas;
    engine::Handle<MessagePanel> m_MessagePanel;
    std::unordered_map<std::string, engine::Handle<UIBase>> m_UIDict;
    std::vector<std::string> m_UIList;
    // Dialogs closed by CloseUI whose closing animation may still be running.
    std::vector<engine::Handle<UIBase>> m_Closing;
};

}  // namespace ws
