#pragma once

// Vocabulary from KDE's KVTML files (Parley, KWordQuiz): version 2.0, the
// older form of its lessons, and version 1 (kvoctrain's: entries "e" of an
// original "o" and translations "t", lessons numbered by their "desc"). Read with GLib's markup parser, which
// fetches nothing: a document type declaration is passed over.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/imported.h"

namespace kicklex::core {

// A language of a document: its identifier's id, name and locale.
struct KvtmlLanguage {
  std::string id, name, locale;
};

struct KvtmlDocument {
  std::string title;
  std::vector<KvtmlLanguage> languages;
  struct Translation {
    std::string text, comment;
  };
  struct Entry {
    std::string id;
    bool active = true;
    // By the language's id; an entry has a few.
    std::vector<std::pair<std::string, Translation>> translations;
    const Translation* translation(std::string_view language) const;
  };
  std::vector<Entry> entries;  // in the order they stand
  // The ids of its languages: those it names, else those its entries use.
  std::vector<std::string> language_ids() const;
  // The place of the first entry of an id; nothing for an id no entry has.
  std::optional<std::size_t> find(std::string_view id) const;
  // The places of the entries whose id is not their place (most documents
  // number their entries from 0), by their ids.
  std::unordered_map<std::string, std::size_t> renumbered;
  // Lessons in the order they begin; a nested one is named after the
  // lessons it is in as well, joined with " / ".
  struct Lesson {
    std::string name;
    std::vector<std::string> entries;
  };
  std::vector<Lesson> lessons;
};

struct KvtmlRead {
  enum class Error { none, not_well_formed, not_kvtml } error = Error::none;
  int line = 0;  // where a document stops being well-formed
  KvtmlDocument document;
};

// A language as the teacher reads it: its name, with its locale where that
// says more ("German (de)", but "French" where the locale is "French");
// empty where it has neither.
std::string language_label(const KvtmlLanguage& language);

// Whether a text begins as a KVTML document does.
bool looks_like_kvtml(std::string_view text);

// A document from its UTF-8 text.
KvtmlRead read_kvtml(std::string_view text);

// The pairs of a document, the `vocable` language's text against the
// `translation` language's (indexes into its languages). A document of one
// language pairs each word with its comment. Each lesson becomes a unit;
// entries in no lesson, and a document's only lesson where it has
// KWordQuiz's default name, go into a unit named after the document's
// title, or `untitled` where it has none. Entries switched off are counted,
// and taken in only where asked; an entry that lacks a side is counted by
// why (see Imported).
Imported import_kvtml(const KvtmlDocument& document, std::size_t vocable, std::size_t translation,
                      const std::string& untitled, bool take_switched_off = false);

}  // namespace kicklex::core
