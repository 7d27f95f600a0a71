#pragma once
// An engine on a manual clock with the UI stages installed, and builders for small UI trees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

inline RectTransform* RT(GameObject* go) {
    return go->TransformAs<RectTransform>();
}

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UISystem::Install(m_Engine.Services());
        engine::UISystem::Instance().SetScreenSize(1080, 1920);
        engine::EventSystem::Instance().Reset();
    }
    void TearDown() override {
        engine::EventSystem::Instance().Reset();
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }

    // A root canvas scaled against 1080 x 1920.
    GameObject* MakeCanvas(const std::string& name = "Canvas",
                           engine::SortingLayer layer = engine::SortingLayer::Default, int order = 0,
                           float match = 0) {
        GameObject* go = GameObject::Create<RectTransform>(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetSortingLayer(layer);
        c->SetSortingOrder(order);
        go->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
        return go;
    }
    // A child rect with point anchors at `anchor`, pivot at the centre.
    static GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                                Vec2 anchor = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        auto* rt = go->TransformAs<RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return go;
    }
    // A rect with a plain graphic (a raycast target).
    static GameObject* MakeBox(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* go = MakeRect(name, parent, pos, size);
        go->AddComponent<engine::Graphic>();
        return go;
    }
    void Frame() { m_Engine.Step(1.0 / 60); }
    // Screen pixel of a point given in reference units from the canvas centre (y up).
    static engine::EventSystem& Events() { return engine::EventSystem::Instance(); }

    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")

    engine::Engine m_Engine;
};

inline void ExpectNear(Vec2 got, Vec2 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

}  // namespace uitest
