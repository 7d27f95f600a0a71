/*
 * Creates dialogs from templates under one canvas and keeps three records of them: m_UIDict by
 * path, m_UIList in opening order and m_Closing for those animating out. Open fills the first two,
 * CloseUI takes the dialog out of them into m_Closing, and HideUI gives up only a stack entry. The
 * records hold handles or paths, so a dialog destroyed elsewhere shows up as a null lookup. Events
 * are triggered after the records are updated, so listeners see the new state.
 */
#include "dialogs/UIManager.h"

#include <algorithm>
#include <utility>

#include "dialogs/MessagePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace ws {
using namespace engine;

void UIManager::RegisterUI(std::string path, Templates::Builder build) {
    Templates::Register<RectTransform>(std::move(path), [build = std::move(build)](GameObject& root) {
        auto* rt = root.TransformAs<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        root.SetActive(false);
        // An empty builder leaves a root without a UIBase, which Open later refuses.
        if (build) build(root);
    });
}

void UIManager::OnInit() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) canvas = GetGameObject()->AddComponent<Canvas>();
    canvas->SetSortingLayer(SortingLayer::Dialog);
    canvas->SetSortingOrder(0);
    m_Canvas = Handle<Canvas>(canvas);
    if (!GetComponent<CanvasScaler>())
        GetGameObject()->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});

    MessagePanel::RegisterTemplate();
    // The toast is made once and kept inactive. If that fails, m_MessagePanel stays null, and
    // ShowMessage and CloseAllUI pass over it.
    if (GameObject* toast = Templates::Instantiate(MessagePanel::TemplatePath, GetGameObject())) {
        m_MessagePanel = Handle<MessagePanel>(toast->GetComponent<MessagePanel>());
        toast->SetActive(false);
    }
}

UIBase* UIManager::Open(const std::string& PanelPath, const std::vector<std::any>& Parm,
                        const std::vector<std::function<void()>>* Callbacks) {
    // A dialog that is already registered skips the whole block below: Show is not run again, and
    // Parm and Callbacks go unused.
    UIBase* ui = GetUI(PanelPath);
    if (!ui) {
        m_UIDict.erase(PanelPath);  // an entry whose object went away counts as absent
        GameObject* go = Templates::Instantiate(PanelPath, GetGameObject());
        if (!go) return nullptr;
        ui = go->GetComponent<UIBase>();
        if (!ui) {
            Log::Error("UIManager", "template \"" + PanelPath + "\" has no dialog component");
            Object::Destroy(go);
            return nullptr;
        }
        // Registered before Show, so that code run from OnShow can already find the dialog with
        // GetUI or close it by path.
        m_UIDict[PanelPath] = Handle<UIBase>(ui);
        // Show runs the subclass's hooks, which may end the dialog. The handle tells whether it is
        // still there before the callbacks are passed on and the pointer is returned.
        Handle<UIBase> alive(ui);
        ui->Show(PanelPath, Parm);
        if (alive && Callbacks) ui->ResiterCallback(*Callbacks);
        if (!alive) ui = nullptr;
    }
    m_UIList.insert(m_UIList.begin(), PanelPath);
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_EXIST_SHOW_DIALOG);
    return ui;
}

UIBase* UIManager::ShowUI(const std::string& PanelPath, const std::vector<std::any>& Parm) {
    return Open(PanelPath, Parm, nullptr);
}

UIBase* UIManager::ShowUIAndResiterCallback(const std::string& PanelPath,
                                            const std::vector<std::function<void()>>& Callbacks,
                                            const std::vector<std::any>& Parm) {
    return Open(PanelPath, Parm, &Callbacks);
}

UIBase* UIManager::GetUI(const std::string& PanelPath) const {
    auto it = m_UIDict.find(PanelPath);
    return it == m_UIDict.end() ? nullptr : it->second.Get();
}

// With a stack of A, B, A, removing A leaves B, A and gives false. A path that is not in the stack
// also gives false, so a stack that was empty already does not announce itself again.
bool UIManager::RemoveFromStack(const std::string& PanelPath) {
    auto it = std::find(m_UIList.begin(), m_UIList.end(), PanelPath);
    if (it == m_UIList.end()) return false;
    m_UIList.erase(it);
    return m_UIList.empty();
}

void UIManager::CloseUI(const std::string& PanelPath) {
    auto it = m_UIDict.find(PanelPath);
    if (it == m_UIDict.end()) return;
    // Copied out first, because erasing the entry destroys the handle that the iterator points to.
    Handle<UIBase> ui = it->second;
    m_UIDict.erase(it);
    // Forgotten first: a dialog whose OnCloseOver opens another one must not find itself registered.
    bool emptied = RemoveFromStack(PanelPath);
    if (ui) {
        // Kept until its animation ends: a scene change kills that animation, and the dialog (still
        // on the persistent canvas, its backdrop catching every tap) must go with the scene then.
        std::erase_if(m_Closing, [](const Handle<UIBase>& h) { return !h; });
        m_Closing.push_back(ui);
        ui->Close();
    }
    if (emptied) EventManager::Instance().TriggerEvent(EventName::UI_EVENT_CLOSE_ALL_DIALOG);
}

void UIManager::CloseUI(UIBase* uiBase) {
    if (!uiBase) return;
    for (const std::string& path : m_UIList) {
        if (GetUI(path) == uiBase) {
            CloseUI(std::string(path));  // a copy: CloseUI edits the stack
            return;
        }
    }
}

void UIManager::HideUI(const std::string& PanelPath) {
    UIBase* ui = GetUI(PanelPath);
    if (!ui) return;
    ui->GetGameObject()->SetActive(false);
    if (RemoveFromStack(PanelPath))
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_CLOSE_ALL_DIALOG);
}

void UIManager::CloseAllUI() {
    if (MessagePanel* toast = m_MessagePanel.Get()) toast->Hide();
    // Emptied before anything is destroyed, so lookups from here on no longer find the old
    // dialogs. The explicit clear is needed because a moved-from map has no guaranteed content.
    auto dialogs = std::move(m_UIDict);
    m_UIDict.clear();
    for (auto& [path, ui] : dialogs)
        if (ui) Object::Destroy(ui->GetGameObject());
    bool wasOpen = !m_UIList.empty();
    m_UIList.clear();
    if (wasOpen) EventManager::Instance().TriggerEvent(EventName::UI_EVENT_CLOSE_ALL_DIALOG);
}

UIBase* UIManager::GetLastOpenUI() const {
    return m_UIList.empty() ? nullptr : GetUI(m_UIList.front());
}

bool UIManager::IsOpenDailogOrPanel() const {
    for (const std::string& path : m_UIList) {
        UIBase* ui = GetUI(path);
        // A hidden dialog stays registered, and its path may still stand further down the stack,
        // so the active flag has to be checked as well.
        if (ui && ui->GetGameObject()->ActiveSelf()) return true;
    }
    return false;
}

void UIManager::SceneChanged() {
    CloseAllUI();
    // The change killed their closing animations, which would have destroyed them.
    for (Handle<UIBase>& ui : std::exchange(m_Closing, {}))
        if (ui) Object::Destroy(ui->GetGameObject());
}

Canvas* UIManager::GetCanvas() const {
    return m_Canvas.Get();
}

MessagePanel* UIManager::GetMessagePanel() const {
    return m_MessagePanel.Get();
}

void UIManager::ShowMessage(const std::string& str) {
    if (MessagePanel* toast = m_MessagePanel.Get()) toast->Show(str);
}

}  // namespace ws
