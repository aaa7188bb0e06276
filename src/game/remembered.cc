/*
 * Refills the team-name completions and the recent-lists menu from the names and lists remembered
 * in app, starting afresh at each call.
 */
#include "game/remembered.h"

#include <glibmm/convert.h>

#include <algorithm>

#include "app/remembered.h"
#include "game/game.h"

namespace kicklex::game {

namespace {

void append_name(GtkListStore* store, const std::string& name) {
  // Position -1 appends the row; the final -1 ends the column and value pairs.
  gtk_list_store_insert_with_values(store, nullptr, -1, 0, name.c_str(), -1);
}

}  // namespace

void show_team_names(Game& app) {
  for (const auto& store : {app.listTeamA, app.listTeamB}) {
    store->clear();
    for (const std::string& name : app::team_names) append_name(store->gobj(), name);
  }
}

void show_voc_lists(Game& app) {
  app::drop_gone_voc_lists();
  const auto& voc_lists = app::voc_lists;
  app.btnVocabularyRecent->set_visible(!voc_lists.empty());
  Gtk::ModelButton* entries[] = {app.menuRecent1, app.menuRecent2, app.menuRecent3, app.menuRecent4};
  // Of five lists the first three are offered; the fifth is dropped at the
  // next showing.
  const std::size_t shown = voc_lists.size() == 4 ? 4 : std::min<std::size_t>(voc_lists.size(), 3);
  for (std::size_t i = 0; i < 4; ++i) {
    // Indexing stays within the list because `shown` never exceeds its size: with two lists,
    // entries 2 and 3 are only hidden.
    if (i < shown) entries[i]->property_text() = Glib::filename_display_basename(voc_lists[i]);
    entries[i]->set_visible(i < shown);
  }
}

}  // namespace kicklex::game
