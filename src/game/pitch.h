#pragma once

#include "core/pitch.h"

namespace kicklex::game {

class Game;

}  // namespace kicklex::game
