// What makes a drawn screen worth keeping, as both the screenshot tests and the scripted runs' pictures
// check it: more than one flat colour, and every text inside its rectangle.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace precinct::app {

// How many points of an 8-pixel grid differ from the top-left corner's colour: a picture that is nearly
// one flat colour has few.
int PointsUnlikeTheCorner(const SDL_Surface& shot);
// This many differing points or fewer, of the 8160 of a 540 x 960 screen: nearly one flat colour.
inline constexpr int FlatPictureLimit = 500;

// The texts of the frame that fit their rectangle at no size between their own and their minimum, the
// way the renderer breaks and shrinks them. Opens the UI font (SDL2_ttf must be started).
std::vector<std::string> TextsOutsideTheirRects(const platform::DrawList& frame);

}  // namespace precinct::app
