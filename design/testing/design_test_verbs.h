// The design tools' verbs of the test routine TESTUI ("designed", the
// writer's text of an object, class, menu and report files, running design
// source), registered with its hook at start-up.
#pragma once

namespace vorn {

void RegisterDesignTestVerbs();

}  // namespace vorn
