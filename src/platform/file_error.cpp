/*
 * Builds FileError texts from an action, a path and a reason. A known action picks a whole
 * translatable sentence whose %1 and %2 take the path and the reason, and an unknown one falls
 * back to plain English concatenation. Of also keeps the reason on its own in the error, and
 * FromErrno takes that reason from strerror.
 */
#include "platform/file_error.h"

#include "platform/core_text.h"

#include <cstring>

namespace qn {

namespace {

// The sentence of `action` with %1 for the path and %2 for the reason; empty for an
// action without one.
std::string ActionSentence(const std::string& action)
{
    // Each sentence is spelled out literally, one per action, so that the translation tools find
    // it as a marked text; matching is exact and case-sensitive.
    if (action == "Cannot read") return CoreText("qn::Files", "Cannot read \"%1\": %2");
    if (action == "Cannot write") return CoreText("qn::Files", "Cannot write \"%1\": %2");
    if (action == "Cannot replace") return CoreText("qn::Files", "Cannot replace \"%1\": %2");
    if (action == "Cannot create") return CoreText("qn::Files", "Cannot create \"%1\": %2");
    if (action == "Cannot create folder") return CoreText("qn::Files", "Cannot create folder \"%1\": %2");
    if (action == "Cannot delete") return CoreText("qn::Files", "Cannot delete \"%1\": %2");
    if (action == "Cannot remove") return CoreText("qn::Files", "Cannot remove \"%1\": %2");
    if (action == "Cannot move") return CoreText("qn::Files", "Cannot move \"%1\": %2");
    if (action == "Cannot list") return CoreText("qn::Files", "Cannot list \"%1\": %2");
    if (action == "Cannot lock") return CoreText("qn::Files", "Cannot lock \"%1\": %2");
    if (action == "Cannot lock folder") return CoreText("qn::Files", "Cannot lock folder \"%1\": %2");
    if (action == "Cannot open folder") return CoreText("qn::Files", "Cannot open folder \"%1\": %2");
    if (action == "Cannot read folder") return CoreText("qn::Files", "Cannot read folder \"%1\": %2");
    if (action == "Cannot pack") return CoreText("qn::Files", "Cannot pack \"%1\": %2");
    if (action == "Cannot unpack") return CoreText("qn::Files", "Cannot unpack \"%1\": %2");
    if (action == "Cannot back up") return CoreText("qn::Files", "Cannot back up \"%1\": %2");
    if (action == "Cannot restore") return CoreText("qn::Files", "Cannot restore \"%1\": %2");
    if (action == "Cannot compare") return CoreText("qn::Files", "Cannot compare \"%1\": %2");
    if (action == "Cannot use the temporary folder")
        return CoreText("qn::Files", "Cannot use the temporary folder \"%1\": %2");
    // An unlisted action yields empty, which FileErrorText takes as the signal to fall back.
    return {};
}

}  // namespace

std::string FileErrorText(const std::string& action, const std::string& path, const std::string& reason)
{
    const std::string sentence = ActionSentence(action);
    // Untranslated fallback: action "Cannot open", path "x" and reason "gone" give Cannot open
    // "x": gone.
    if (sentence.empty()) return action + " \"" + path + "\": " + reason;
    return FillText(sentence, {path, reason});
}

FileError FileError::Of(const std::string& action, const std::string& path, const std::string& reason)
{
    // The reason goes both into the full text and, on its own, into reason() for callers that name
    // the path in their own words.
    return FileError(FileErrorText(action, path, reason), reason);
}

FileError FileError::FromErrno(const std::string& action, const std::string& path, int errnum)
{
    return Of(action, path, std::strerror(errnum));
}

}  // namespace qn
