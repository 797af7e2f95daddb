#include "app/app.hpp"
#include "app/game_hooks.hpp"

int main(int argc, char** argv) {
    app::GameHooks hooks;
    return app::App(hooks).Run(argc, argv);
}
