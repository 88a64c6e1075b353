#pragma once
// Gives a component its name (its Qt object name) as it is created:
//   B_OK = named(new QToolButton(this), "B_OK");
#include <QLatin1String>

namespace orbex::ui {

template <typename T>
T* named(T* component, const char* name)
{
    component->setObjectName(QLatin1String(name));
    return component;
}

}  // namespace orbex::ui
