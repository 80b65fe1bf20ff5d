// Entry point: the desktop game, or the same game headless.
#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"precinct: run a police station"};
    int frames = 0;
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--frames", frames, "Frames to tick in headless mode");
    CLI11_PARSE(app, argc, argv);
    return 0;
}
