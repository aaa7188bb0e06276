/*
 * Reads a KVTML document into plain structures and then makes units of word pairs from them.
 * GLib's markup parser drives a reader that keeps the path of open elements; an element's parent
 * decides what it means, and its text is stored when it closes. The import then works on the
 * finished document alone: it goes through the lessons first, marks the entries they name, and
 * puts the unmarked ones into a last unit. Entries are found by their ids, mostly without a map.
 */
#include "core/import_kvtml.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace kicklex::core {

namespace {

std::string trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Names and values are parallel arrays that end with a null name. The value returned belongs to
// the parser, so it has to be copied before the start callback returns.
const char* attribute(const char** names, const char** values, const char* wanted) {
  for (; *names != nullptr; ++names, ++values)
    if (std::string_view(*names) == wanted) return *values;
  return nullptr;
}

// The elements that hold what a list needs; any other is `other`.
enum class Element {
  kvtml,
  information,
  title,
  identifiers,
  identifier,
  name,
  locale,
  entries,
  entry,
  deactivated,
  translation,
  text,
  comment,
  lessons,
  lesson,
  entryid,
  other
};

// Two spellings lead to `deactivated` and two to `lesson`, so that the reader handles either with
// one case. Unknown names still get a value, as the path must hold each open element for parents
// to be right.
Element element(std::string_view name) {
  static const std::pair<std::string_view, Element> known[] = {{"kvtml", Element::kvtml},
                                                               {"information", Element::information},
                                                               {"title", Element::title},
                                                               {"identifiers", Element::identifiers},
                                                               {"identifier", Element::identifier},
                                                               {"name", Element::name},
                                                               {"locale", Element::locale},
                                                               {"entries", Element::entries},
                                                               {"entry", Element::entry},
                                                               {"deactivated", Element::deactivated},
                                                               {"inactive", Element::deactivated},
                                                               {"translation", Element::translation},
                                                               {"text", Element::text},
                                                               {"comment", Element::comment},
                                                               {"lessons", Element::lessons},
                                                               {"container", Element::lesson},
                                                               {"lesson", Element::lesson},
                                                               {"entryid", Element::entryid}};
  for (const auto& [known_name, known_element] : known)
    if (name == known_name) return known_element;
  return Element::other;
}

bool holds_text(Element element) {
  switch (element) {
    case Element::title:
    case Element::name:
    case Element::locale:
    case Element::deactivated:
    case Element::text:
    case Element::comment:
    case Element::entryid:
      return true;
    default:
      return false;
  }
}

// Where the parser is, by the elements open around it.
class Reader {
 public:
  explicit Reader(KvtmlDocument& document) : document_(document) {}

  // The parent is read before the new element is pushed, and it tells apart elements of one name:
  // an `entry` under `entries` defines an entry, while one under a lesson only refers to it by id.
  void start(const char* name_text, const char** names, const char** values, GError** error) {
    const Element name = element(name_text);
    const Element parent = path_.empty() ? Element::other : path_.back();
    text_.clear();
    if (path_.empty() && name != Element::kvtml) {
      // Setting the error makes GLib stop the parse; the flag lets `read_kvtml` tell a foreign
      // root from broken markup, which would otherwise look alike.
      g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_UNKNOWN_ELEMENT, "not kvtml");
      not_kvtml_ = true;
      return;
    }
    path_.push_back(name);
    const char* id = attribute(names, values, "id");
    if (name == Element::lessons) {
      ++in_lessons_;
    } else if (parent == Element::identifiers && name == Element::identifier) {
      // A language without an id gets its position as one, so the first becomes "0".
      document_.languages.push_back({id != nullptr ? id : std::to_string(document_.languages.size()), {}, {}});
    } else if (parent == Element::entries && name == Element::entry && id != nullptr) {
      // Only ids that differ from their place are stored: ids 1, 2, 3 at places 0, 1, 2 all are,
      // while ids 0, 1, 2 need no map at all.
      if (id != std::to_string(document_.entries.size()))
        document_.renumbered.try_emplace(id, document_.entries.size());
      // This points into the vector and would dangle once another entry is added, but each new
      // entry sets it afresh here.
      entry_ = &document_.entries.emplace_back();
      entry_->id = id;
    } else if (parent == Element::entry && name == Element::translation && id != nullptr && entry_ != nullptr) {
      translation_ = &entry_->translations.emplace_back(id, KvtmlDocument::Translation{}).second;
    } else if (in_lessons_ > 0 && name == Element::lesson) {
      // An index is kept rather than a pointer, because a nested lesson grows the vector while its
      // container is still open.
      lessons_.push_back(document_.lessons.size());
      document_.lessons.emplace_back();
    } else if (in_lessons_ > 0 && name == Element::entry && parent == Element::lesson && id != nullptr) {
      document_.lessons[lessons_.back()].entries.emplace_back(id);
    }
  }

  // GLib reports an end only for an element whose start went through, and a refused root stops the
  // parse, so the path is not empty here. After the pop, its last element is the parent of the one
  // that closes.
  void end() {
    const Element name = path_.back();
    path_.pop_back();
    const Element parent = path_.empty() ? Element::other : path_.back();
    const auto text = [this] { return trimmed(text_); };
    switch (name) {
      case Element::title:
        if (parent == Element::information) document_.title = text();
        break;
      case Element::name:
      case Element::locale:
        if (parent == Element::identifier && !document_.languages.empty())
          (name == Element::name ? document_.languages.back().name : document_.languages.back().locale) = text();
        else if (parent == Element::lesson && name == Element::name && !lessons_.empty())
          document_.lessons[lessons_.back()].name = lesson_name(text());
        break;
      case Element::deactivated:
        // Only the exact word "true" switches an entry off; an empty element or "1" leaves it
        // active.
        if (parent == Element::entry && entry_ != nullptr && text() == "true") entry_->active = false;
        break;
      case Element::text:
      case Element::comment:
        if (parent == Element::translation && translation_ != nullptr)
          (name == Element::text ? translation_->text : translation_->comment) = text();
        break;
      case Element::entryid:
        if (parent == Element::lesson && !lessons_.empty())
          document_.lessons[lessons_.back()].entries.push_back(text());
        break;
      case Element::lesson:
        // Well-formed markup nests, so the count of open `lessons` is the same at a lesson's end
        // as at its start, and each pop meets its own push.
        if (in_lessons_ > 0 && !lessons_.empty()) lessons_.pop_back();
        break;
      case Element::lessons:
        --in_lessons_;
        break;
      case Element::translation:
        translation_ = nullptr;
        break;
      case Element::entry:
        if (parent == Element::entries) entry_ = nullptr;
        break;
      default:
        break;
    }
    text_.clear();
  }

  // Only the texts of the elements that hold one count: not the blanks
  // between elements.
  void text(std::string_view piece) {
    if (!path_.empty() && holds_text(path_.back())) text_.append(piece);
  }

  bool not_kvtml() const { return not_kvtml_; }

 private:
  // A nested lesson's name follows its container's, " / " between them; a
  // name grown past any real one (a document nested thousands deep) stays
  // its container's, so that the names take no more room than the document.
  std::string lesson_name(const std::string& own) const {
    // The lesson being named is the last one open, so its container is the one before it. Only
    // what the container is called by now counts: if its name comes after the nested lesson, the
    // nested one keeps just its own.
    if (lessons_.size() < 2) return own;
    const std::string& container = document_.lessons[lessons_[lessons_.size() - 2]].name;
    if (container.empty()) return own;
    // The three characters of " / " are not counted, so a joined name can reach 515 bytes. The
    // container's name already holds those of the lessons around it, so one step suffices at any
    // depth.
    if (container.size() + own.size() > LONGEST_LESSON_NAME) return container;
    return container + " / " + own;
  }
  static constexpr std::size_t LONGEST_LESSON_NAME = 512;

  KvtmlDocument& document_;
  std::vector<Element> path_;
  int in_lessons_ = 0;
  std::vector<std::size_t> lessons_;  // the lessons open, innermost last
  KvtmlDocument::Entry* entry_ = nullptr;
  KvtmlDocument::Translation* translation_ = nullptr;
  std::string text_;
  bool not_kvtml_ = false;
};

}  // namespace

// Where a language occurs twice in an entry, the first one is used. The pointer is into the entry
// and lasts no longer than its translations stay unchanged.
const KvtmlDocument::Translation* KvtmlDocument::Entry::translation(std::string_view language) const {
  for (const auto& [id, found] : translations)
    if (id == language) return &found;
  return nullptr;
}

// First tries the id as a place, which costs no hashing, and compares the id found there, since a
// number alone proves nothing. With ids 1, 2, 3, the id "2" reads as place 2, whose entry has id
// "3"; the map then gives place 1. The comparison also keeps "01" from matching an entry with id
// "1".
std::optional<std::size_t> KvtmlDocument::find(std::string_view id) const {
  std::size_t place = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), place);
  if (error == std::errc() && end == id.data() + id.size() && place < entries.size() && entries[place].id == id)
    return place;
  const auto found = renumbered.find(std::string(id));
  if (found == renumbered.end()) return std::nullopt;
  return found->second;
}

// Only the first 4096 bytes are searched, which leaves room for an XML declaration, a document
// type and comments, yet keeps the test cheap for a large file of another kind.
bool looks_like_kvtml(std::string_view text) { return text.substr(0, 4096).find("<kvtml") != std::string_view::npos; }

KvtmlRead read_kvtml(std::string_view text) {
  KvtmlRead read;
  Reader reader(read.document);
  static const GMarkupParser parser = {
      [](GMarkupParseContext*, const char* name, const char** names, const char** values, gpointer data,
         GError** error) { static_cast<Reader*>(data)->start(name, names, values, error); },
      [](GMarkupParseContext*, const char*, gpointer data, GError**) { static_cast<Reader*>(data)->end(); },
      [](GMarkupParseContext*, const char* piece, gsize length, gpointer data, GError**) {
        static_cast<Reader*>(data)->text(std::string_view(piece, length));
      },
      nullptr, nullptr};
  const std::unique_ptr<GMarkupParseContext, decltype(&g_markup_parse_context_free)> context(
      g_markup_parse_context_new(&parser, G_MARKUP_TREAT_CDATA_AS_TEXT, &reader, nullptr), g_markup_parse_context_free);
  GError* error = nullptr;
  // Both calls are needed: "<kvtml><entries>" gives no error while it is parsed, and only the
  // closing call finds that its elements were never closed.
  const bool parsed =
      g_markup_parse_context_parse(context.get(), text.data(), static_cast<gssize>(text.size()), &error) &&
      g_markup_parse_context_end_parse(context.get(), &error);
  if (!parsed) {
    g_markup_parse_context_get_position(context.get(), &read.line, nullptr);
    read.error = reader.not_kvtml() ? KvtmlRead::Error::not_kvtml : KvtmlRead::Error::not_well_formed;
    // What was read before the error is thrown away, so a caller never gets half a document
    // together with an error. The reader refers to this document, so it may only be reset once
    // parsing is over.
    read.document = {};
  }
  if (error != nullptr) g_error_free(error);
  return read;
}

Imported import_kvtml(const KvtmlDocument& document, std::size_t vocable, std::size_t translation,
                      const std::string& untitled) {
  Imported imported;
  // The languages by their ids: those named, else those the entries use.
  std::vector<std::string> ids;
  for (const KvtmlLanguage& language : document.languages) ids.push_back(language.id);
  if (ids.empty())
    for (const KvtmlDocument::Entry& entry : document.entries)
      for (const auto& [language, text] : entry.translations)
        if (std::find(ids.begin(), ids.end(), language) == ids.end()) ids.push_back(language);
  // With one language the `translation` index is not used: the same translation supplies both
  // sides, its text and its comment.
  const bool one_language = ids.size() == 1;
  const std::string none;
  const std::string& vocable_id = vocable < ids.size() ? ids[vocable] : none;
  const std::string& translation_id = translation < ids.size() ? ids[translation] : none;

  std::vector<bool> in_lessons(document.entries.size());
  // The entries of a unit, each a pair or unreadable.
  const auto add = [&](const std::string& unit_name, const auto& each_entry) {
    std::size_t replaced_name = 0;
    const std::string unit = as_list_field(unit_name, replaced_name);
    std::vector<VocablePair>* pairs = nullptr;
    each_entry([&](const KvtmlDocument::Entry& entry) {
      // A deactivated entry is left out silently and does not count as unreadable.
      if (!entry.active) return;
      const KvtmlDocument::Translation* first = entry.translation(vocable_id);
      const KvtmlDocument::Translation* second = one_language ? first : entry.translation(translation_id);
      std::size_t replaced = 0;
      VocablePair pair{
          first != nullptr ? as_list_field(first->text, replaced) : std::string(),
          second == nullptr ? std::string() : as_list_field(one_language ? second->comment : second->text, replaced)};
      if (unit.empty() || pair.vocable.empty() || pair.translation.empty()) {
        ++imported.unreadable;
        return;
      }
      // The unit is made only with its first good pair, so a lesson without one leaves no empty
      // unit and its name adds nothing to the replacements counted. Lessons whose names come out
      // alike share one unit, which is listed once.
      if (pairs == nullptr) {
        imported.replaced += replaced_name;
        auto [unit_pairs, added] = imported.content.units.try_emplace(unit);
        if (added) imported.content.unit_order.push_back(unit);
        pairs = &unit_pairs->second;
      }
      imported.replaced += replaced;
      pairs->push_back(std::move(pair));
    });
  };
  for (const KvtmlDocument::Lesson& lesson : document.lessons)
    add(lesson.name.empty() ? untitled : lesson.name, [&](const auto& take) {
      for (const std::string& id : lesson.entries) {
        const std::optional<std::size_t> place = document.find(id);
        if (!place) {
          ++imported.unreadable;
          continue;
        }
        // Marked before it is known whether the entry gives a pair, so that one refused here is
        // not tried and counted again with the leftovers. An entry named by two lessons goes into
        // both.
        in_lessons[*place] = true;
        take(document.entries[*place]);
      }
    });
  // This has to run after the lessons, as it relies on their marks. If a lesson is called like the
  // title, its unit also receives these pairs.
  add(document.title.empty() ? untitled : document.title, [&](const auto& take) {
    for (std::size_t i = 0; i < document.entries.size(); ++i)
      if (!in_lessons[i]) take(document.entries[i]);
  });
  return imported;
}

}  // namespace kicklex::core
