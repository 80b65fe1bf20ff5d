// The whole game drawn by SDL's software renderer into a 540 x 960 surface, for the benchmarks that
// time real screens: it starts a new player (the questionnaire answered) and draws frames on demand.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "BenchGame.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/resources/ResourceRoot.h"
#include "platform/time/Clock.h"
#include "platform/ui/Screen.h"
#include "startup/Game.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"

namespace precinct::bench {

class DrawnGame {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // adjust: changes the run's options before the game is built (a benchmark's own content).
    explicit DrawnGame(const std::function<void(startup::GameOptions&)>& adjust = {})
        : _images(ResourcesDir()), _backend(platform::SdlRendererOptions::ForGame(_images), _log) {
        _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888));
        _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
        _backend.Attach(*_renderer);
        startup::GameOptions options = GameOptionsFor(_log, _prefs, _utc, _steady);
        options.Renderer = &_backend;
        options.Screen = &_screen;
        if (adjust) adjust(options);
        _game = std::make_unique<startup::Game>(std::move(options));
        for (int frame = 0; frame < 20 && !_game->IsStartupDone(); ++frame) Frame();
        auto form = _game->Services().Resolve<startup::PlayerAnalyticsWindowViewModel>();
        form->SetMale(true);
        form->ButtonPlayerAnalytics();
    }
    ~DrawnGame() {
        _game.reset();
        _backend.Detach();
    }
    DrawnGame(const DrawnGame&) = delete;
    DrawnGame& operator=(const DrawnGame&) = delete;

    startup::Game& Game() { return *_game; }
    void Frame() {
        _game->Listener().OnFrame(1.0f / 60);
        _game->Listener().OnLateFrame(1.0f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // One frame; drawn when its picture would change, or always when forced. True when it was drawn.
    bool DrawnFrame(bool force) {
        Frame();
        if (force) _backend.Invalidate();
        if (!_backend.NeedsDraw()) return false;
        SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(_renderer.get());
        return _backend.Draw();
    }
    const platform::DrawList& LastFrame() const { return _backend.LastFrame(); }
    platform::SdlRenderBackend& Backend() { return _backend; }
    SDL_Renderer& Renderer() { return *_renderer; }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    DropLog _log;
    platform::MemoryPreferences _prefs;
    platform::FakeUtcClock _utc;
    platform::SystemSteadyClock _steady;
    platform::FixedScreen _screen{Width, Height};
    platform::ResourceRoot _images;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> _surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
    platform::SdlRenderBackend _backend;
    std::unique_ptr<startup::Game> _game;
};

}  // namespace precinct::bench
