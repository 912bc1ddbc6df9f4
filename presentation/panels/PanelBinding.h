#pragma once
// The generated panel bindings, written once: a panel's binding is a table of
// rows (the path of a child below the panel's root, the kind of widget read
// there and, for a button, its button kind and the panel's handler), and this
// interpreter fills the panel's widget record from it.
//
//   const StartTipPanelBase::Table& StartTipPanelBase::Binding() {
//       using D = StartTipPanelDetail;
//       static const Table table{
//           Table::widget("bg", &D::bg_Image),
//           Table::button("bg/okokbtn", &D::okokbtn_Button, NewBtnType::NONE, &StartTipPanelBase::Onokokbtn),
//       };
//       return table;
//   }
//
// The rows bind in their order (children before their parents, as the
// generator wrote them; a field bound twice keeps the last). Then every button
// row, in order, gets a new BtnAnimationBase of its kind whose click calls the
// handler through the panel, so the hand-written class's override runs.
// A path that finds nothing, or a child without the widget, stops the binding.
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "presentation/panels/BtnAnimationBase.h"
#include "presentation/panels/NewBtnType.h"
#include "presentation/panels/WidgetKind.h"

// One bound widget as a template must provide it: a path ("" is the root) and a class name.
struct BoundWidgetSlot {
    std::string path;
    std::string component;
};

class PanelBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class Panel, class Detail>
class PanelBinding {
public:
    using Handler = void (Panel::*)();

    struct Row {
        std::string path;
        std::string_view component;
        std::function<bool(Detail&, engine::Node&)> store;  // false: the child lacks the widget
        bool isButton = false;
        NewBtnType kind = NewBtnType::NONE;
        Handler handler = nullptr;
    };

    template <class T>
    static Row widget(std::string path, engine::Weak<T> Detail::*field) {
        return {std::move(path), WidgetKind<T>::name, [field](Detail& detail, engine::Node& node) {
                    T* found = node.template getComponent<T>();
                    detail.*field = found;
                    return found != nullptr;
                }};
    }

    static Row button(std::string path, engine::Weak<engine::ui::Button> Detail::*field, NewBtnType kind,
                      Handler handler) {
        Row row = widget(std::move(path), field);
        row.isButton = true;
        row.kind = kind;
        row.handler = handler;
        return row;
    }

    // A text as the generated bindings read it: the text, its shadow and its size
    // fitter (none when `f` is null).
    static void text(std::vector<Row>& rows, const std::string& path, engine::Weak<engine::ui::Text> Detail::*t,
                     engine::Weak<engine::ui::Shadow> Detail::*s,
                     engine::Weak<engine::ui::ContentSizeFitter> Detail::*f) {
        rows.push_back(widget(path, t));
        rows.push_back(widget(path, s));
        if (f) rows.push_back(widget(path, f));
    }

    PanelBinding(std::initializer_list<Row> rows) : rows_(rows) {}
    explicit PanelBinding(std::vector<Row> rows) : rows_(std::move(rows)) {}

    const std::vector<Row>& rows() const { return rows_; }

    std::vector<BoundWidgetSlot> outline() const {
        std::vector<BoundWidgetSlot> out;
        out.reserve(rows_.size());
        for (const Row& row : rows_) out.push_back({row.path, std::string(row.component)});
        return out;
    }

    int buttonCount(NewBtnType kind) const {
        int n = 0;
        for (const Row& row : rows_) n += row.isButton && row.kind == kind;
        return n;
    }

    void apply(Panel& panel, Detail& detail) const {
        engine::Node& root = panel.node();
        for (const Row& row : rows_) {
            engine::Node* child = childAt(root, row.path);
            if (!row.store(detail, *child))
                throw PanelBindingError(describe(root, row.path) + " has no " + std::string(row.component));
        }
        const engine::Weak<Panel> self(&panel);
        for (const Row& row : rows_) {
            if (!row.isButton) continue;
            auto* animation = childAt(root, row.path)->template addComponent<BtnAnimationBase>();
            animation->SetType(row.kind);
            const Handler handler = row.handler;
            std::function<void()> call;
            if (handler)
                call = [self, handler] {
                    if (Panel* p = self.get()) (p->*handler)();
                };
            animation->SetAction(std::move(call), describe(root, row.path));
        }
    }

private:
    static std::string describe(const engine::Node& root, const std::string& path) {
        return "\"" + root.name() + (path.empty() ? "" : "/" + path) + "\"";
    }
    static engine::Node* childAt(engine::Node& root, const std::string& path) {
        engine::Node* child = path.empty() ? &root : root.find(path);
        if (!child) throw PanelBindingError("no child " + describe(root, path));
        return child;
    }

    std::vector<Row> rows_;
};
