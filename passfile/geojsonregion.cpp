/*
 * Turns GeoJSON text into a Region made of its polygons. JsonReader parses the whole text by
 * recursive descent into a tree of Json values. RegionFromGeoJson then walks that tree from a
 * FeatureCollection, Feature or bare geometry down to rings and positions, adding each polygon to
 * one region. Text that does not fit makes these steps throw RegionRefused, so one bad Feature
 * refuses the whole text and no partial region is returned.
 */
#include "geojsonregion.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace orbanex {

namespace {

// A JSON value, as much of one as a region needs: strings' escapes other than \" and \\ are kept
// as they stand, which no name GeoJSON uses has.
struct Json {
    enum class Kind { Null, Boolean, Number, String, Array, Object } kind = Kind::Null;
    double number = 0;
    std::string text;
    // An array's items, or an object's members' values under their names.
    std::vector<Json> items;
    // Filled for objects only, in step with `items`: names[i] belongs to items[i].
    std::vector<std::string> names;

    // Gives null for a missing name and for a value that is not an object, as its `names` is
    // empty; the first of duplicate names wins. The pointer is into this value and lasts no longer
    // than it does.
    const Json* Member(std::string_view name) const
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return &items[i];
        return nullptr;
    }
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text)
        : text_(text)
    {
    }

    Json Document()
    {
        Json value = Value(0);
        SkipSpace();
        // Anything but white space after the one value, as in "{} x", is refused.
        if (at_ != text_.size())
            Refuse();
        return value;
    }

private:
    // Deeper than any GeoJSON nests; a deeper text is refused before it can exhaust the stack.
    static constexpr int kDeepest = 64;

    [[noreturn]] void Refuse() const
    {
        throw RegionRefused("is not GeoJSON: no JSON value at byte " + std::to_string(at_ + 1));
    }

    void SkipSpace()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    // White space before `c` stays skipped even when `c` is not there.
    bool Take(char c)
    {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool TakeWord(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    std::string String()
    {
        if (!Take('"'))
            Refuse();
        std::string text;
        while (at_ < text_.size() && text_[at_] != '"') {
            // Steps over the backslash and takes the next character as text, so that an escaped
            // quote does not end the string.
            if (text_[at_] == '\\' && at_ + 1 < text_.size())
                ++at_;
            text += text_[at_++];
        }
        if (!Take('"'))
            Refuse();
        return text;
    }

    // Reads one value from at_ and leaves at_ just behind it. `depth` is 0 for the document and
    // grows by one with each array or object entered.
    Json Value(int depth)
    {
        if (depth > kDeepest)
            Refuse();
        SkipSpace();
        if (at_ >= text_.size())
            Refuse();
        Json value;
        const char c = text_[at_];
        if (c == '{') {
            value.kind = Json::Kind::Object;
            ++at_;
            if (Take('}'))
                return value;
            do {
                std::string name = String();
                if (!Take(':'))
                    Refuse();
                value.names.push_back(std::move(name));
                value.items.push_back(Value(depth + 1));
            } while (Take(','));
            if (!Take('}'))
                Refuse();
        } else if (c == '[') {
            value.kind = Json::Kind::Array;
            ++at_;
            if (Take(']'))
                return value;
            // Each comma calls for another value: in "[1,]" the "]" is then tried as a number and
            // refused at byte 4.
            do
                value.items.push_back(Value(depth + 1));
            while (Take(','));
            if (!Take(']'))
                Refuse();
        } else if (c == '"') {
            value.kind = Json::Kind::String;
            value.text = String();
        } else if (TakeWord("true") || TakeWord("false")) {
            value.kind = Json::Kind::Boolean;
        } else if (TakeWord("null")) {
            value.kind = Json::Kind::Null;
        } else {
            // from_chars also takes "inf" and "nan", which isfinite turns away, and reports a
            // number too large for a double, such as 1e999, as an error.
            const char* start = text_.data() + at_;
            const auto [stop, error] =
                std::from_chars(start, text_.data() + text_.size(), value.number);
            if (error != std::errc() || !std::isfinite(value.number))
                Refuse();
            value.kind = Json::Kind::Number;
            // at_ moves only now, so a refused number is reported at its first byte.
            at_ += static_cast<std::size_t>(stop - start);
        }
        return value;
    }

    // Not owned: the text must outlive the reader. The Json values copy what they keep.
    std::string_view text_;
    std::size_t at_ = 0;
};

GroundPoint PositionOf(const Json& position)
{
    if (position.kind != Json::Kind::Array || position.items.size() < 2 ||
        position.items[0].kind != Json::Kind::Number ||
        position.items[1].kind != Json::Kind::Number)
        throw RegionRefused("has a position that is not [longitude, latitude]");
    // GeoJSON puts longitude first, GroundPoint latitude: [10.5, 52] becomes {52, 10.5}. Further
    // items, such as a height, are ignored, and ranges are not checked here.
    return {position.items[1].number, position.items[0].number};
}

std::vector<Region::Ring> RingsOf(const Json& polygon)
{
    if (polygon.kind != Json::Kind::Array || polygon.items.empty())
        throw RegionRefused("has a polygon without rings");
    std::vector<Region::Ring> rings;
    for (const Json& ring : polygon.items) {
        if (ring.kind != Json::Kind::Array)
            throw RegionRefused("has a ring that is not a list of positions");
        // The rings keep the text's order, in which GeoJSON puts the outer ring first and the
        // holes after it.
        Region::Ring& corners = rings.emplace_back();
        for (const Json& position : ring.items)
            corners.push_back(PositionOf(position));
    }
    return rings;
}

void AddGeometry(const Json& geometry, Region& region)
{
    const Json* type = geometry.Member("type");
    const Json* coordinates = geometry.Member("coordinates");
    // A missing type, or one that is not a string, becomes an empty name, which fits neither
    // branch and is refused.
    const std::string name = type && type->kind == Json::Kind::String ? type->text : "";
    if (name == "Polygon" && coordinates) {
        region.AddPolygon(RingsOf(*coordinates));
    } else if (name == "MultiPolygon" && coordinates && coordinates->kind == Json::Kind::Array) {
        for (const Json& polygon : coordinates->items)
            region.AddPolygon(RingsOf(polygon));
    } else {
        throw RegionRefused("has a geometry other than a Polygon or MultiPolygon" +
                            (name.empty() ? std::string() : ": " + name));
    }
}

void AddFeature(const Json& feature, Region& region)
{
    const Json* geometry = feature.Member("geometry");
    // A null geometry, which GeoJSON allows, is refused like a missing one. So is a feature that
    // is not an object, since Member finds nothing in it.
    if (!geometry || geometry->kind != Json::Kind::Object)
        throw RegionRefused("has a Feature without a geometry");
    AddGeometry(*geometry, region);
}

} // namespace

Region RegionFromGeoJson(std::string_view text)
{
    const Json document = JsonReader(text).Document();
    if (document.kind != Json::Kind::Object)
        throw RegionRefused("is not GeoJSON: not a JSON object");
    const Json* type = document.Member("type");
    const std::string name = type && type->kind == Json::Kind::String ? type->text : "";
    Region region;
    if (name == "FeatureCollection") {
        const Json* features = document.Member("features");
        if (!features || features->kind != Json::Kind::Array || features->items.empty())
            throw RegionRefused("has no Features");
        for (const Json& feature : features->items)
            AddFeature(feature, region);
    } else if (name == "Feature") {
        AddFeature(document, region);
    } else {
        // Any other type is taken for a bare geometry; AddGeometry refuses what is neither a
        // Polygon nor a MultiPolygon.
        AddGeometry(document, region);
    }
    return region;
}

} // namespace orbanex
