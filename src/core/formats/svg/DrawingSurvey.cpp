/*
 * Walks a drawing's XML once with libxml2's streaming reader, before any rendering. It rejects a
 * root other than svg, too many elements, parser failures, refused external entities, damaged or
 * oversized embedded pictures, and filter work beyond kMaxFilterSteps. Survey judges each href and
 * url(): it notes outside references and checks data: URIs with dataUri and embeddedPicture.
 * Parser errors collect in ParseErrors through a structured handler, and parseFailure turns them
 * into one message once reading stops. Filter cost is the number of filtered elements, plus each
 * <use> of one, times the steps of the largest filter.
 */
#include "formats/svg/DrawingSurvey.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <memory>
#include <string_view>

#include "formats/svg/EmbeddedPicture.h"

namespace pix {

namespace {

// Only this many distinct outside references are kept; any further ones are not noted.
constexpr std::size_t kMaxNotedReferences = 3;

// Holds the first message of any level, and the first fatal one with its libxml2 error code;
// parseFailure prefers the fatal one.
struct ParseErrors {
    std::string first;
    std::string firstFatal;
    int fatalCode = 0;
};

// Trailing whitespace is stripped because libxml2 messages end in a newline. A null message reads
// as "damaged".
void recordError(void* user, xmlErrorPtr error) {
    auto& errors = *static_cast<ParseErrors*>(user);
    std::string message = error->message ? error->message : "damaged";
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
    if (errors.first.empty()) errors.first = message;
    if (error->level == XML_ERR_FATAL && errors.firstFatal.empty()) {
        errors.firstFatal = message;
        errors.fatalCode = error->code;
    }
}

// The parser's own printing on standard error: the cause reaches the user in our one line.
void ignoreGenericError(void*, const char*, ...) {}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

class Survey {
public:
    explicit Survey(DrawingSurvey& result) : result_(result) {}

    // A reference from an href or a url(): inside the drawing, an embedded picture or outside.
    bool reference(std::string_view target, std::string& error) {
        // Empty targets and # fragments point inside the drawing and pass. Only a data: URI can
        // fail here. Any other target is noted, cut to 200 characters, and passes, since nothing
        // outside is ever read.
        target = trimmed(target);
        if (target.empty() || target.front() == '#') return true;
        // Each character of the target is lowered and compared with "data:", so "DATA:" matches
        // too.
        if (target.size() >= 5 && std::equal(target.begin(), target.begin() + 5, "data:", [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return embedded(target, error);
        const std::string outside(target.substr(0, 200));
        if (result_.outsideReferences.size() < kMaxNotedReferences &&
            std::ranges::find(result_.outsideReferences, outside) == result_.outsideReferences.end())
            result_.outsideReferences.push_back(outside);
        return true;
    }

    // Every url(...) in a style or presentation value.
    bool urls(std::string_view text, std::string& error) {
        // After "url(" and any spaces, a quoted target runs to the same quote, otherwise to the
        // first ')'. With no end it runs to the end of the text. Example: "fill:url( '#g')" yields
        // "#g". The search resumes at that end, so a later url( in the same text is read too.
        for (std::size_t at = text.find("url("); at != std::string_view::npos; at = text.find("url(", at)) {
            at += 4;
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            std::size_t end;
            if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
                const char quote = text[at++];
                end = text.find(quote, at);
            } else {
                end = text.find(')', at);
            }
            if (end == std::string_view::npos) end = text.size();
            if (!reference(text.substr(at, end - at), error)) return false;
            at = end;
        }
        return true;
    }

private:
    bool embedded(std::string_view uri, std::string& error) {
        const auto data = dataUri(uri);
        if (!data) {
            error = "it embeds a data: URI that is damaged";
            return false;
        }
        const auto picture = embeddedPicture(*data, error);
        if (!picture) return false;
        // The running total is raised before the check, so several pictures that are each under
        // the limit still fail once their sum passes kMaxEmbeddedPixels.
        result_.embeddedPixels += picture->size.pixels();
        if (picture->size.pixels() > kMaxEmbeddedPixels || result_.embeddedPixels > kMaxEmbeddedPixels) {
            error = "it embeds pictures too large: " + std::to_string(picture->size.width) + " x " +
                    std::to_string(picture->size.height) + " pixels, more than " +
                    std::to_string(kMaxEmbeddedPixels / (1024 * 1024)) + " M pixels in all";
            return false;
        }
        if (picture->compressedTextBytes > kMaxEmbeddedPngTextBytes) {
            error = "it embeds a PNG picture with " + std::to_string(picture->compressedTextBytes / 1024) +
                    " KB of compressed text, too much to read";
            return false;
        }
        return true;
    }

    DrawingSurvey& result_;
};

// The order sets which cause wins. A refused external entity comes first, then nesting depth, then
// entity loops, matched by libxml2's code or message text. Otherwise the parser's own message is
// used.
std::string parseFailure(const ParseErrors& errors, int refusedBefore) {
    const std::string& message = errors.firstFatal.empty() ? errors.first : errors.firstFatal;
    if (refusedExternalEntities() > refusedBefore)
        return "external reference refused: it takes part of its text from another file, which is never read";
    if (message.find("Excessive depth") != std::string::npos)
        return "the drawing is too deep: its elements are nested more than 256 levels";
    if (errors.fatalCode == XML_ERR_ENTITY_LOOP || message.find("amplification") != std::string::npos ||
        message.find("entity reference loop") != std::string::npos)
        return "the drawing is too large: its entities expand without end";
    return "not a drawing: " + (message.empty() ? std::string("damaged XML") : message);
}

}  // namespace

std::optional<DrawingSurvey> surveyDrawing(const DrawingLibraries& xml, const Bytes& text, std::string& error) {
    // readerForMemory takes an int length, so longer text cannot be handed to it.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "the drawing is too large";
        return std::nullopt;
    }
    // The thread's refusal count before this parse; any rise afterwards means this drawing asked
    // for an outside file.
    const int refusedBefore = refusedExternalEntities();
    // Per thread in libxml2: set for each survey.
    xml.setGenericErrors(nullptr, ignoreGenericError);
    // NONET forbids network access and NOENT substitutes internal entities into the text. NOERROR
    // and NOWARNING stop libxml2 from printing, but errors still reach recordError. freeReader
    // releases the reader on every return.
    const std::unique_ptr<xmlTextReader, decltype(xml.freeReader)> reader(
        xml.readerForMemory(reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()), nullptr,
                            nullptr, XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xml.freeReader);
    if (!reader) {
        error = "not a drawing: no XML";
        return std::nullopt;
    }
    ParseErrors errors;
    xml.setErrorHandler(reader.get(), recordError, &errors);
    DrawingSurvey result;
    Survey survey(result);
    bool inStyle = false;
    // Filter steps of the filter being read, ids of filtered elements, targets of <use>.
    int filterSteps = -1;
    std::set<std::string> filteredIds;
    std::vector<std::string> useTargets;
    int status;
    const auto view = [](const xmlChar* value) {
        return value ? std::string_view(reinterpret_cast<const char*>(value)) : std::string_view();
    };
    // read gives 1 for each node, 0 at the end and -1 on an error; the error is checked after the
    // loop.
    while ((status = xml.read(reader.get())) == 1) {
        const int type = xml.nodeType(reader.get());
        // Any end tag ends the text of a style element. Closing a filter folds its steps into
        // largestFilterSteps and sets filterSteps to -1, meaning no filter is open.
        if (type == XML_READER_TYPE_END_ELEMENT) {
            inStyle = false;
            if (view(xml.localName(reader.get())) == "filter" && filterSteps >= 0) {
                result.largestFilterSteps = std::max(result.largestFilterSteps, filterSteps);
                filterSteps = -1;
            }
            continue;
        }
        // Text inside <style> is CSS and can hold url() references.
        if ((type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA) && inStyle) {
            if (!survey.urls(view(xml.value(reader.get())), error)) return std::nullopt;
            continue;
        }
        if (type != XML_READER_TYPE_ELEMENT) continue;
        const std::string_view name = view(xml.localName(reader.get()));
        // The first element seen is the root. localName drops any namespace prefix, so svg:svg
        // also passes.
        if (result.elements == 0 && name != "svg") {
            error = "not a drawing: its first element is <" + std::string(name.substr(0, 40)) + ">, not <svg>";
            return std::nullopt;
        }
        if (++result.elements > kMaxDrawingElements) {
            error = "the drawing is too large: more than " + std::to_string(kMaxDrawingElements) + " elements";
            return std::nullopt;
        }
        inStyle = name == "style";
        if (name == "filter") filterSteps = 0;
        // Inside an open filter, each fe* primitive counts one step unless numOctaves below
        // replaces that count.
        int steps = name.starts_with("fe") && filterSteps >= 0 ? 1 : 0;
        // A link is followed by no renderer.
        const bool link = name == "a";
        bool filtered = false;
        std::string id;
        while (xml.nextAttribute(reader.get()) == 1) {
            const std::string_view attribute = view(xml.localName(reader.get()));
            const std::string_view value = view(xml.value(reader.get()));
            // localName treats xlink:href and href alike. An <a> href is only a link, so it is
            // skipped here, but its value is still scanned for url() on the next line.
            if (attribute == "href" && !link && !survey.reference(value, error)) return std::nullopt;
            if (!survey.urls(value, error)) return std::nullopt;
            if (attribute == "id") id = value;
            // Same-document <use> targets are stored without the #, to be matched against filtered
            // ids after the loop.
            if (attribute == "href" && name == "use" && value.starts_with('#')) useTargets.emplace_back(value.substr(1));
            if ((attribute == "filter" || (attribute == "style" && value.find("filter") != std::string_view::npos)) &&
                value.find("url(") != std::string_view::npos)
                filtered = true;
            // from_chars leaves octaves at 1 when the value is not a number, and the clamp keeps
            // it between 1 and 2^20. Example: numOctaves="4" makes this primitive count 4 steps.
            if (attribute == "numOctaves" && name == "feTurbulence") {
                int octaves = 1;
                std::from_chars(value.data(), value.data() + value.size(), octaves);
                steps = std::clamp(octaves, 1, 1 << 20);
            }
        }
        // Moves the reader back from its last attribute to the element node before the next read.
        xml.backToElement(reader.get());
        // The sum is taken in 64 bits and capped at 2^30, so many large feTurbulence primitives
        // cannot overflow int.
        if (filterSteps >= 0) filterSteps = static_cast<int>(std::min<std::int64_t>(std::int64_t{filterSteps} + steps, 1 << 30));
        if (filtered) {
            ++result.filteredElements;
            if (!id.empty()) filteredIds.insert(std::move(id));
        }
    }
    // A fatal error or a refused entity fails the survey even when read ended normally.
    if (status < 0 || !errors.firstFatal.empty() || refusedExternalEntities() > refusedBefore) {
        error = parseFailure(errors, refusedBefore);
        return std::nullopt;
    }
    if (result.elements == 0) {
        error = "not a drawing: it holds no element";
        return std::nullopt;
    }
    // A <use> of a filtered element runs its filter once more.
    for (const std::string& target : useTargets) result.filteredElements += filteredIds.contains(target);
    // Example: 4 filtered elements with a largest filter of 40 steps ask for 160 steps, which is
    // over 128, so the drawing is refused.
    if (std::int64_t{result.filteredElements} * result.largestFilterSteps > kMaxFilterSteps) {
        error = "the drawing is too costly to draw: " + std::to_string(result.filteredElements) +
                " elements drawn through filters of up to " + std::to_string(result.largestFilterSteps) +
                " steps, more than " + std::to_string(kMaxFilterSteps) + " steps in all";
        return std::nullopt;
    }
    return result;
}

}  // namespace pix
