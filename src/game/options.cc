#include "game/options.h"

#include "game/game.h"

namespace kicklex::game {

void show_game_options(Game& app) {
  // GTK 3.22 brought the popover its opening animation.
  if (gtk_check_version(3, 22, 0) == nullptr)
    app.popOptions->popup();
  else
    app.popOptions->show_all();
}

}  // namespace kicklex::game
