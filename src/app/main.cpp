/*
 * Runs the app on hooks that outlive it and returns its exit code.
 */
#include "app/app.hpp"
#include "app/tracklay_hooks.hpp"

int main(int argc, char** argv) {
    app::TracklayHooks hooks;
    return app::App(hooks).Run(argc, argv);
}
