/*
 * Keeps a pointer to the one living application, set by its constructor and cleared by its
 * destructor.
 */
#include "engine/platform/Application.h"

#include <cassert>

namespace engine {
namespace {

Application* theApplication = nullptr;

}  // namespace

Application::Application() {
    assert(!theApplication);
    theApplication = this;
}

Application::~Application() { theApplication = nullptr; }

Application* Application::current() { return theApplication; }

}  // namespace engine
