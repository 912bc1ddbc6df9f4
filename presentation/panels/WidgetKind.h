/*
 * Maps a C++ widget type to its class name at compile time, through one template specialization
 * per type. Code that holds only the type T can read WidgetKind<T>::name without an object. The
 * specializations are stamped out by a local macro.
 */
#pragma once
// The class name a template gives each kind of widget a binding reads, so a
// binding can be checked against its template without building it.
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/localisation/LanguagepanScript.h"
#include "presentation/localisation/languageLoad.h"

// Declared without a body on purpose: reading the name of a type that has no specialization fails
// to compile instead of giving a wrong name at run time.
template <class T>
struct WidgetKind;

// Must be used at namespace scope, as it expands to a full specialization. It is undefined again
// at the end, so including files do not see it.
#define BUBBLE_WIDGET_KIND(Type, Name)                  \
    template <>                                         \
    struct WidgetKind<Type> {                           \
        static constexpr std::string_view name = Name; \
    };

// The names leave out the namespace: engine::ui::Image becomes "Image".
BUBBLE_WIDGET_KIND(engine::ui::Image, "Image")
BUBBLE_WIDGET_KIND(engine::ui::Text, "Text")
BUBBLE_WIDGET_KIND(engine::ui::Button, "Button")
BUBBLE_WIDGET_KIND(engine::ui::Shadow, "Shadow")
BUBBLE_WIDGET_KIND(engine::ui::ContentSizeFitter, "ContentSizeFitter")
BUBBLE_WIDGET_KIND(engine::ui::GridLayoutGroup, "GridLayoutGroup")
BUBBLE_WIDGET_KIND(engine::ui::ScrollRect, "ScrollRect")
BUBBLE_WIDGET_KIND(engine::ui::Mask, "Mask")
BUBBLE_WIDGET_KIND(Gradient, "Gradient")
BUBBLE_WIDGET_KIND(languageLoad, "languageLoad")
BUBBLE_WIDGET_KIND(LanguagepanScript, "LanguagepanScript")
BUBBLE_WIDGET_KIND(engine::SkeletonAnimation, "SkeletonAnimation")

#undef BUBBLE_WIDGET_KIND
