/*
 * Keeps a docx's footnotes and endnotes, read from their own parts, as one list of told events,
 * and replays a note into a sink when the body cites it. Begin and End mark each note's range in
 * that list under its kind and id, and events are kept only while a note is open. The bytes kept
 * count against maxBytes_; going over keeps tooLarge_ as the failure and drops every note.
 */
#include "words/documents/xml_body_words.h"

#include <utility>

namespace qn {

// Each event costs 32 bytes plus its text; after a refusal notes_ is empty, so Cite finds nothing
// and nothing more is kept.
void DocxNotes::Keep(Told told)
{
    if (!failure_.empty()) return;
    used_ += 32 + told.text.size();
    if (used_ > maxBytes_) {
        failure_ = tooLarge_;
        told_.clear();
        notes_.clear();
        open_ = nullptr;
        return;
    }
    told_.push_back(std::move(told));
}

void DocxNotes::Begin(NoteKind kind, std::string id)
{
    if (!failure_.empty()) return;
    // A second note of the same kind and id replaces the first's range, whose events stay in told_
    // unused; a note whose End never comes keeps end equal to begin and replays nothing.
    Note& note = notes_[{kind, std::move(id)}];
    note = {told_.size(), told_.size(), false};
    open_ = &note;
}

void DocxNotes::End()
{
    if (open_ != nullptr) open_->end = told_.size();
    open_ = nullptr;
}

void DocxNotes::Text(std::string_view utf8)
{
    if (open_ == nullptr || !failure_.empty()) return;
    // Text told in pieces is kept as one.
    if (told_.size() > open_->begin && told_.back().what == What::kText) {
        used_ += utf8.size();
        if (used_ > maxBytes_) {
            // used_ is already over maxBytes_, so this Keep records the refusal.
            Keep({What::kBreak});
            return;
        }
        told_.back().text.append(utf8);
        return;
    }
    Keep({What::kText, 0, {}, std::string(utf8)});
}

void DocxNotes::Character(char32_t character)
{
    if (open_ != nullptr) Keep({What::kCharacter, character});
}
void DocxNotes::InvalidByte()
{
    if (open_ != nullptr) Keep({What::kInvalidByte});
}
void DocxNotes::Break()
{
    if (open_ != nullptr) Keep({What::kBreak});
}
void DocxNotes::StartParagraph()
{
    if (open_ != nullptr) Keep({What::kStart});
}
void DocxNotes::EndParagraph(int headingLevel)
{
    if (open_ != nullptr) Keep({What::kEnd, static_cast<char32_t>(std::max(headingLevel, 0))});
}
void DocxNotes::SetEmphasis(const Emphasis& emphasis)
{
    if (open_ != nullptr) Keep({What::kEmphasis, 0, emphasis});
}

void DocxNotes::Cite(NoteKind kind, const std::string& id, DocumentSink& sink)
{
    const auto found = notes_.find({kind, id});
    // Each note once: a body citing one note over and over gets no more text for it.
    if (found == notes_.end() || found->second.cited) return;
    Note& note = found->second;
    note.cited = true;
    sink.StartNote();
    // Emphasis from the citing body must not carry into the note, so it is reset before the note's
    // own settings replay.
    if (sink.wantsFormatting()) sink.SetEmphasis({});
    for (std::size_t i = note.begin; i < note.end && i < told_.size() && sink.failure().empty(); ++i) {
        const Told& told = told_[i];
        switch (told.what) {
            case What::kText: sink.Text(told.text); break;
            case What::kCharacter: sink.Character(told.character); break;
            case What::kInvalidByte: sink.InvalidByte(); break;
            case What::kBreak: sink.Break(); break;
            case What::kStart: sink.StartParagraph(); break;
            case What::kEnd: sink.EndParagraph(static_cast<int>(told.character)); break;
            case What::kEmphasis:
                if (sink.wantsFormatting()) sink.SetEmphasis(told.emphasis);
                break;
        }
    }
    sink.EndNote(kind);
}

}  // namespace qn
