/*
 * Reads KVTML text into a KvtmlDocument and turns two of its languages into units of word pairs.
 * GLib's parser drives the Reader: the start of an element creates the record it stands for,
 * character data gathers in one buffer, and the end of the element stores that buffer in the
 * record. KVTML 1 and 2 fill the same structures, so everything after parsing is blind to the
 * version. KVTML 1 lessons get their entries only when the root element closes. The import then
 * walks the finished document, lessons first and leftover entries last, and relies on ids
 * resolving to places in the entry list.
 */
#include "core/import_kvtml.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/text.h"

namespace kicklex::core {

namespace {

// GLib hands over two parallel arrays, the names ended by a null pointer. The result points into
// the parser's memory and lasts only for the callback, so callers copy what they keep; null means
// absent, which differs from an empty value.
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
  // KVTML 1 (kvoctrain): an entry "e" of the original "o" and translations
  // "t", its lessons described by "desc".
  expression,
  original,
  translated,
  desc,
  other
};

// Two pairs of names share a value, "inactive" with "deactivated" and "container" with "lesson",
// so the Reader handles each pair once. Names match by exact case.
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
                                                               {"entryid", Element::entryid},
                                                               {"e", Element::expression},
                                                               {"o", Element::original},
                                                               {"t", Element::translated},
                                                               {"desc", Element::desc}};
  for (const auto& [known_name, known_element] : known)
    if (name == known_name) return known_element;
  return Element::other;
}

// Must list each element whose gathered text the Reader's end() uses; one left out here would
// always end with an empty text.
bool holds_text(Element element) {
  switch (element) {
    case Element::title:
    case Element::name:
    case Element::locale:
    case Element::deactivated:
    case Element::text:
    case Element::comment:
    case Element::entryid:
    case Element::original:
    case Element::translated:
    case Element::desc:
      return true;
    default:
      return false;
  }
}

// Where the parser is, by the elements open around it.
class Reader {
 public:
  explicit Reader(KvtmlDocument& document) : document_(document) {}

  // Parent and grandparent are taken before the new element goes on the path. Clearing the text
  // here and in end() keeps only what follows the last child: a text element holding "a", a child
  // "c" and then "d" yields "d".
  void start(const char* name_text, const char** names, const char** values, GError** error) {
    const Element name = element(name_text);
    const Element parent = path_.empty() ? Element::other : path_.back();
    text_.clear();
    if (path_.empty() && name != Element::kvtml) {
      // Setting the error makes GLib stop parsing. The flag lets read_kvtml() tell this refusal
      // from markup that is broken.
      g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_UNKNOWN_ELEMENT, "not kvtml");
      not_kvtml_ = true;
      return;
    }
    const Element grandparent = path_.size() < 2 ? Element::other : path_[path_.size() - 2];
    // Unknown elements go on the path too, since end() pops one for every element closed.
    path_.push_back(name);
    const char* id = attribute(names, values, "id");
    if (name == Element::kvtml) {
      if (const char* title = attribute(names, values, "title")) document_.title = trimmed(title);
    } else if (parent == Element::kvtml && name == Element::expression) {
      start_expression(attribute(names, values, "i"), attribute(names, values, "m"));
    } else if (parent == Element::expression && (name == Element::original || name == Element::translated) &&
               entry_ != nullptr) {
      // The original is column 0 and the translations count up from 1, as start_expression()
      // resets the counter for each entry. The column number in text form is the language id, the
      // same one language() gives.
      const std::size_t column = name == Element::original ? 0 : ++translations_;
      language(column, attribute(names, values, "l"));
      const char* remark = attribute(names, values, "r");
      // Points into the entry's vector, which a further translation may move; end() therefore
      // clears the pointer when the element closes.
      translation_ = &entry_->translations.emplace_back(std::to_string(column), KvtmlDocument::Translation{}).second;
      if (remark != nullptr) translation_->comment = trimmed(remark);
    } else if (grandparent == Element::kvtml && parent == Element::lesson && name == Element::desc) {
      const char* number = attribute(names, values, "no");
      // Being set, even to an empty string for a missing "no", tells end() that this desc
      // describes a lesson. A desc anywhere else leaves it unset and is ignored.
      desc_ = std::string(number != nullptr ? trimmed(number) : "");
    } else if (name == Element::lessons) {
      // A count rather than a flag, so that a nested lessons element does not end the outer one.
      // It also keeps KVTML 1's lesson elements, which stand outside any lessons, from being taken
      // for those of version 2.
      ++in_lessons_;
    } else if (parent == Element::identifiers && name == Element::identifier) {
      document_.languages.push_back({id != nullptr ? id : std::to_string(document_.languages.size()), {}, {}});
    } else if (parent == Element::entries && name == Element::entry && id != nullptr) {
      // The size before the append is the place the entry will get. Only ids that differ from it
      // are stored: id "7" at place 0 maps to 0, while "0" at place 0 needs nothing. Among several
      // such entries with one id, the first keeps the mapping.
      if (id != std::to_string(document_.entries.size()))
        document_.renumbered.try_emplace(id, document_.entries.size());
      // The pointer holds until the list grows again, and end() clears it with the entry. An entry
      // without an id gets here not at all, so its translations find no entry and are dropped.
      entry_ = &document_.entries.emplace_back();
      entry_->id = id;
    } else if (parent == Element::entry && name == Element::translation && id != nullptr && entry_ != nullptr) {
      translation_ = &entry_->translations.emplace_back(id, KvtmlDocument::Translation{}).second;
    } else if (in_lessons_ > 0 && name == Element::lesson) {
      // Kept as an index, because a nested lesson grows the vector and would leave a pointer to
      // its container dangling.
      lessons_.push_back(document_.lessons.size());
      document_.lessons.emplace_back();
    } else if (in_lessons_ > 0 && name == Element::entry && parent == Element::lesson && id != nullptr) {
      // A direct parent lesson inside lessons was pushed by the branch above, so the stack is not
      // empty here.
      document_.lessons[lessons_.back()].entries.emplace_back(id);
    }
  }

  // The element is popped first, which leaves its parent at the back of the path. Each case checks
  // that parent, since names such as "name", "text" and "comment" mean different things in
  // different places.
  void end() {
    const Element name = path_.back();
    path_.pop_back();
    const Element parent = path_.empty() ? Element::other : path_.back();
    const auto text = [this] { return std::string(trimmed(text_)); };
    switch (name) {
      case Element::title:
        // A title elsewhere is ignored. One found here replaces a title taken from the root's
        // attribute.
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
        // Only the word "true" switches an entry off; an empty element leaves it active.
        if (parent == Element::entry && entry_ != nullptr && text() == "true") entry_->active = false;
        break;
      case Element::text:
      case Element::comment:
        if (parent == Element::translation && translation_ != nullptr)
          (name == Element::text ? translation_->text : translation_->comment) = text();
        break;
      case Element::entryid:
        // Here the id is the element's text, where an entry inside a lesson carries it as an
        // attribute. Both forms fill the same list.
        if (parent == Element::lesson && !lessons_.empty())
          document_.lessons[lessons_.back()].entries.push_back(text());
        break;
      case Element::lesson:
        // Tests the same count as start(), which has the same value at both ends of a lesson, so
        // pushes and pops stay paired.
        if (in_lessons_ > 0 && !lessons_.empty()) lessons_.pop_back();
        break;
      case Element::lessons:
        --in_lessons_;
        break;
      case Element::translation:
        translation_ = nullptr;
        break;
      case Element::original:
      case Element::translated:
        if (parent == Element::expression && translation_ != nullptr) translation_->text = text();
        translation_ = nullptr;
        break;
      case Element::expression:
        if (parent == Element::kvtml) entry_ = nullptr;
        break;
      case Element::desc:
        if (desc_) {
          // The size is read before the append, so it is the new lesson's place. A number
          // described twice keeps its first lesson for the entries, and the second stays in the
          // list without any.
          numbered_lessons_.try_emplace(*desc_, document_.lessons.size());
          document_.lessons.push_back({text(), {}});
          desc_.reset();
        }
        break;
      case Element::kvtml:
        // Waits for the root to close because an entry may stand before the desc of its lesson.
        if (path_.empty()) place_members();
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
    // Appends, since the parser may deliver one element's text in several pieces.
    if (!path_.empty() && holds_text(path_.back())) text_.append(piece);
  }

  bool not_kvtml() const { return not_kvtml_; }

 private:
  // A KVTML 1 entry: "i" switches it off, "m" numbers its lesson (0 or none
  // for no lesson). Its id is its place, as the lessons find it.
  void start_expression(const char* inactive, const char* lesson) {
    entry_ = &document_.entries.emplace_back();
    entry_->id = std::to_string(document_.entries.size() - 1);
    // Absent, blank and "0" mean active; anything else, such as "1", switches the entry off.
    entry_->active = inactive == nullptr || trimmed(inactive) == "0" || trimmed(inactive).empty();
    const std::string_view number = lesson != nullptr ? trimmed(lesson) : std::string_view();
    if (!number.empty() && number != "0") members_.emplace_back(number, entry_->id);
    translations_ = 0;
  }

  // A KVTML 1 document names its languages by the "l" of the entries'
  // columns (the first entry's, mostly).
  void language(std::size_t column, const char* name) {
    // Fills the gap up to the column: column 2 with one language known adds ids "1" and "2". An
    // entry's translations can then always be matched by id.
    while (document_.languages.size() <= column)
      document_.languages.push_back({std::to_string(document_.languages.size()), {}, {}});
    // The first name that is not blank stays; a blank one leaves the place open for a later entry.
    if (name != nullptr && document_.languages[column].name.empty()) document_.languages[column].name = trimmed(name);
  }

  // The entries of each KVTML 1 lesson, in the order they stand; a lesson
  // no "desc" describes is named by its number.
  void place_members() {
    for (const auto& [number, id] : members_) {
      // Numbers are compared as text. With "1" described and "3" not, entries of "1" join the
      // described lesson, while the first entry of "3" appends a lesson named "3" that later ones
      // find again.
      auto [found, added] = numbered_lessons_.try_emplace(number, document_.lessons.size());
      if (added) document_.lessons.push_back({number, {}});
      document_.lessons[found->second].entries.push_back(id);
    }
    members_.clear();
  }

  // A nested lesson's name follows its container's, " / " between them; a
  // name grown past any real one (a document nested thousands deep) stays
  // its container's, so that the names take no more room than the document.
  std::string lesson_name(const std::string& own) const {
    // The innermost open lesson is the one being named, so the one before it is its container.
    // That name already includes the outer ones, but only if it stood before the nested lesson in
    // the document.
    if (lessons_.size() < 2) return own;
    const std::string& container = document_.lessons[lessons_[lessons_.size() - 2]].name;
    if (container.empty()) return own;
    // Counts bytes and leaves out the separator: 500 and 12 make 512, which still passes and gives
    // a name of 515.
    if (container.size() + own.size() > LONGEST_LESSON_NAME) return container;
    return container + " / " + own;
  }
  static constexpr std::size_t LONGEST_LESSON_NAME = 512;

  KvtmlDocument& document_;
  // The open elements, outermost first; empty before the root opens and after it closes.
  std::vector<Element> path_;
  int in_lessons_ = 0;
  std::vector<std::size_t> lessons_;  // the lessons open, innermost last
  KvtmlDocument::Entry* entry_ = nullptr;
  KvtmlDocument::Translation* translation_ = nullptr;
  std::string text_;
  bool not_kvtml_ = false;
  // KVTML 1: the translations of the entry so far, the number of the lesson
  // being described, the lessons by their numbers and the entries' lessons.
  std::size_t translations_ = 0;
  std::optional<std::string> desc_;
  std::unordered_map<std::string, std::size_t> numbered_lessons_;
  // The lesson number and entry id of each KVTML 1 entry that has a lesson, held until
  // place_members().
  std::vector<std::pair<std::string, std::string>> members_;
};

}  // namespace

// Null where the entry has no such language; the first match wins. The pointer is into the entry
// and lasts no longer than it.
const KvtmlDocument::Translation* KvtmlDocument::Entry::translation(std::string_view language) const {
  for (const auto& [id, found] : translations)
    if (id == language) return &found;
  return nullptr;
}

// Tries the id as a place first, which spares most documents the map. The whole id must be a
// number and the entry there must carry the same text: "12" gives 12 only if entry 12 has the id
// "12". Otherwise the map decides.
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
// type and comments before the root.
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
  // Without this flag GLib passes CDATA sections to the passthrough callback, which is null here,
  // and the words in them would be lost.
  const std::unique_ptr<GMarkupParseContext, decltype(&g_markup_parse_context_free)> context(
      g_markup_parse_context_new(&parser, G_MARKUP_TREAT_CDATA_AS_TEXT, &reader, nullptr), g_markup_parse_context_free);
  GError* error = nullptr;
  // The second call reports what shows only at the end, such as an element left open. It must not
  // run after a failed parse, hence the short circuit.
  const bool parsed =
      g_markup_parse_context_parse(context.get(), text.data(), static_cast<gssize>(text.size()), &error) &&
      g_markup_parse_context_end_parse(context.get(), &error);
  if (!parsed) {
    // The position has to be read while the context lives. The document is then emptied, so a
    // caller never gets half of one along with an error.
    g_markup_parse_context_get_position(context.get(), &read.line, nullptr);
    read.error = reader.not_kvtml() ? KvtmlRead::Error::not_kvtml : KvtmlRead::Error::not_well_formed;
    read.document = {};
  }
  if (error != nullptr) g_error_free(error);
  return read;
}

// Where no language is declared, the ids stand in the order the entries first use them. The
// indexes import_kvtml() takes refer to this list.
std::vector<std::string> KvtmlDocument::language_ids() const {
  std::vector<std::string> ids;
  for (const KvtmlLanguage& language : languages) ids.push_back(language.id);
  if (ids.empty())
    for (const Entry& entry : entries)
      for (const auto& [language, text] : entry.translations)
        if (std::find(ids.begin(), ids.end(), language) == ids.end()) ids.push_back(language);
  return ids;
}

std::string language_label(const KvtmlLanguage& language) {
  if (language.name.empty()) return language.locale;
  if (language.locale.empty() || ascii_lower(language.locale) == ascii_lower(language.name)) return language.name;
  return language.name + " (" + language.locale + ")";
}

Imported import_kvtml(const KvtmlDocument& document, std::size_t vocable, std::size_t translation,
                      const std::string& untitled, bool take_switched_off) {
  Imported imported;
  const std::vector<std::string> ids = document.language_ids();
  const bool one_language = ids.size() == 1;
  const std::string none;
  // An index past the end falls back to an empty id instead of reading outside the list.
  const std::string& vocable_id = vocable < ids.size() ? ids[vocable] : none;
  const std::string& translation_id = translation < ids.size() ? ids[translation] : none;
  const std::string& document_name = document.title.empty() ? untitled : document.title;

  // Marks, by place, the entries some lesson lists; what stays unmarked goes into the document's
  // own unit.
  std::vector<bool> in_lessons(document.entries.size());
  // The entries of a unit, each a pair or counted by why it is none.
  const auto add = [&](const std::string& unit_name, const auto& each_entry) {
    // The unit is made only when its first pair arrives, so a lesson without usable pairs leaves
    // no empty unit. Lessons whose names come out equal share one unit, which enters the order
    // once.
    std::size_t replaced_name = 0;
    const std::string unit = as_list_field(unit_name, replaced_name);
    std::vector<VocablePair>* pairs = nullptr;
    each_entry([&](const KvtmlDocument::Entry& entry) {
      if (!entry.active) {
        // Counted whether or not it is taken in, and once for each lesson that lists the entry.
        ++imported.switched_off;
        if (!take_switched_off) return;
      }
      const KvtmlDocument::Translation* first = entry.translation(vocable_id);
      const KvtmlDocument::Translation* second = one_language ? first : entry.translation(translation_id);
      std::size_t replaced = 0;
      VocablePair pair{
          first != nullptr ? as_list_field(first->text, replaced) : std::string(),
          second == nullptr ? std::string() : as_list_field(one_language ? second->comment : second->text, replaced)};
      if (!counts_as_pair(imported, unit, pair)) return;
      if (pairs == nullptr) {
        imported.replaced += replaced_name;
        auto [unit_pairs, added] = imported.content.units.try_emplace(unit);
        if (added) imported.content.unit_order.push_back(unit);
        pairs = &unit_pairs->second;
      }
      // Added only now, so that replacements in an entry that gives no pair are not reported.
      imported.replaced += replaced;
      pairs->push_back(std::move(pair));
    });
  };
  // KWordQuiz puts a document's words in one lesson of this name.
  const bool default_lesson = document.lessons.size() == 1 && document.lessons[0].name == "Default Lesson";
  for (const KvtmlDocument::Lesson& lesson : document.lessons)
    add(lesson.name.empty() || default_lesson ? document_name : lesson.name, [&](const auto& take) {
      for (const std::string& id : lesson.entries) {
        const std::optional<std::size_t> place = document.find(id);
        if (!place) {
          ++imported.missing;
          continue;
        }
        // Marked before the entry is judged, so one that is switched off or lacks a side is not
        // counted again below. An entry listed by two lessons is taken into both.
        in_lessons[*place] = true;
        take(document.entries[*place]);
      }
    });
  // Has to come after the lessons, whose loop fills the marks it reads.
  add(document_name, [&](const auto& take) {
    for (std::size_t i = 0; i < document.entries.size(); ++i)
      if (!in_lessons[i]) take(document.entries[i]);
  });
  return imported;
}

}  // namespace kicklex::core
