// The one place that registers every game class with the class registry.
#pragma once

namespace pv {

class ClassRegistry;

void registerGameClasses(ClassRegistry& registry);

}  // namespace pv
