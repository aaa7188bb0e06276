#include "core/import_kvtml.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <set>

namespace kicklex::core {

namespace {

std::string trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

const char* attribute(const char** names, const char** values, const char* wanted) {
  for (; *names != nullptr; ++names, ++values)
    if (std::string_view(*names) == wanted) return *values;
  return nullptr;
}

// Where the parser is, by the elements open around it.
class Reader {
 public:
  explicit Reader(KvtmlDocument& document) : document_(document) {}

  void start(const char* name_text, const char** names, const char** values, GError** error) {
    const std::string_view name = name_text;
    const std::string_view parent = path_.empty() ? std::string_view() : std::string_view(path_.back());
    text_.clear();
    if (path_.empty() && name != "kvtml") {
      g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_UNKNOWN_ELEMENT, "not kvtml");
      not_kvtml_ = true;
      return;
    }
    const bool in_lessons = std::find(path_.begin(), path_.end(), "lessons") != path_.end();
    const char* id = attribute(names, values, "id");
    if (parent == "identifiers" && name == "identifier") {
      document_.languages.push_back({id != nullptr ? id : std::to_string(document_.languages.size()), {}, {}});
    } else if (parent == "entries" && name == "entry" && id != nullptr) {
      entry_ = id;
      if (document_.entries.try_emplace(entry_).second) document_.entry_order.push_back(entry_);
    } else if (parent == "entry" && name == "translation" && id != nullptr && !entry_.empty()) {
      translation_ = id;
    } else if (in_lessons && (name == "container" || name == "lesson")) {
      lessons_.push_back(document_.lessons.size());
      document_.lessons.emplace_back();
    } else if (in_lessons && name == "entry" && (parent == "container" || parent == "lesson") && id != nullptr) {
      document_.lessons[lessons_.back()].entries.emplace_back(id);
    }
    path_.emplace_back(name);
  }

  void end() {
    const std::string name = std::move(path_.back());
    path_.pop_back();
    const std::string_view parent = path_.empty() ? std::string_view() : std::string_view(path_.back());
    const std::string text = trimmed(text_);
    text_.clear();
    if (parent == "information" && name == "title") {
      document_.title = text;
    } else if (parent == "identifier" && !document_.languages.empty() && (name == "name" || name == "locale")) {
      (name == "name" ? document_.languages.back().name : document_.languages.back().locale) = text;
    } else if (parent == "entry" && (name == "deactivated" || name == "inactive") && !entry_.empty()) {
      if (text == "true") document_.entries[entry_].active = false;
    } else if (parent == "translation" && (name == "text" || name == "comment") && !translation_.empty()) {
      auto& translation = document_.entries[entry_].translations[translation_];
      (name == "text" ? translation.text : translation.comment) = text;
    } else if ((parent == "container" || parent == "lesson") && !lessons_.empty() && name == "name") {
      KvtmlDocument::Lesson& lesson = document_.lessons[lessons_.back()];
      lesson.name = lessons_.size() > 1 ? document_.lessons[lessons_[lessons_.size() - 2]].name + " / " + text : text;
    } else if ((parent == "container" || parent == "lesson") && !lessons_.empty() && name == "entryid") {
      document_.lessons[lessons_.back()].entries.push_back(text);
    } else if ((name == "container" || name == "lesson") && !lessons_.empty() &&
               std::find(path_.begin(), path_.end(), "lessons") != path_.end()) {
      lessons_.pop_back();
    } else if (name == "translation") {
      translation_.clear();
    } else if (name == "entry" && parent == "entries") {
      entry_.clear();
    }
  }

  // Only the texts of elements without children count.
  void text(std::string_view piece) { text_.append(piece); }

  bool not_kvtml() const { return not_kvtml_; }

 private:
  KvtmlDocument& document_;
  std::vector<std::string> path_;
  std::vector<std::size_t> lessons_;  // the lessons open, innermost last
  std::string entry_, translation_, text_;
  bool not_kvtml_ = false;
};

}  // namespace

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
  const bool parsed =
      g_markup_parse_context_parse(context.get(), text.data(), static_cast<gssize>(text.size()), &error) &&
      g_markup_parse_context_end_parse(context.get(), &error);
  if (!parsed) {
    g_markup_parse_context_get_position(context.get(), &read.line, nullptr);
    read.error = reader.not_kvtml() ? KvtmlRead::Error::not_kvtml : KvtmlRead::Error::not_well_formed;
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
  if (ids.empty()) {
    std::set<std::string> seen;
    for (const std::string& id : document.entry_order)
      for (const auto& [language, text] : document.entries.at(id).translations)
        if (seen.insert(language).second) ids.push_back(language);
  }
  const bool one_language = ids.size() == 1;
  const std::string none;
  const std::string& vocable_id = vocable < ids.size() ? ids[vocable] : none;
  const std::string& translation_id = translation < ids.size() ? ids[translation] : none;

  std::set<std::string> in_lessons;
  const auto add = [&](const std::string& unit_name, const std::string& id) {
    const auto entry = document.entries.find(id);
    if (entry == document.entries.end()) {
      ++imported.unreadable;
      return;
    }
    if (!entry->second.active) return;
    const auto side = [&](const std::string& language) -> const KvtmlDocument::Translation* {
      const auto found = entry->second.translations.find(language);
      return found == entry->second.translations.end() ? nullptr : &found->second;
    };
    const KvtmlDocument::Translation* first = side(vocable_id);
    const KvtmlDocument::Translation* second = one_language ? first : side(translation_id);
    const std::size_t replaced_before = imported.replaced;
    VocablePair pair{first != nullptr ? as_list_field(first->text, imported.replaced) : std::string(),
                     second == nullptr ? std::string()
                     : one_language    ? as_list_field(second->comment, imported.replaced)
                                       : as_list_field(second->text, imported.replaced)};
    const std::string unit = as_list_field(unit_name, imported.replaced);
    if (unit.empty() || pair.vocable.empty() || pair.translation.empty()) {
      imported.replaced = replaced_before;
      ++imported.unreadable;
      return;
    }
    add_pair(imported, unit, std::move(pair));
  };
  for (const KvtmlDocument::Lesson& lesson : document.lessons)
    for (const std::string& id : lesson.entries) {
      in_lessons.insert(id);
      add(lesson.name.empty() ? untitled : lesson.name, id);
    }
  const std::string& title = document.title.empty() ? untitled : document.title;
  for (const std::string& id : document.entry_order)
    if (!in_lessons.contains(id)) add(title, id);
  return imported;
}

}  // namespace kicklex::core
