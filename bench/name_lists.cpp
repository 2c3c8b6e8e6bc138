/*
 * Holds the fixed vocabulary handed out by regions(), origins(), founderOrigins(), templeCodes()
 * and occupations(). Regions pair a name with a list of towns and, outside the US states, a church
 * name. Origins tie a home region to given names for men and women, surnames, and the regions
 * their people move to. Everything is constexpr data with static lifetime, so the returned spans
 * stay valid for the whole run. Origins and destination lists refer to regions by RegionIndex, and
 * founder lists refer to origins by OriginIndex, so each enum must keep the order of the array it
 * indexes.
 */
#include "bench/name_lists.h"

namespace kinscope::bench {
namespace {

using Names = std::string_view[];

// Each value is a position in kRegions, from Norway at 0 to Russia at 23. A region added here must
// go in at the same place there.
enum RegionIndex : int
{
    Norway,
    Sweden,
    Denmark,
    Germany,
    England,
    Mexico,
    France,
    Utah,
    Idaho,
    Arizona,
    Minnesota,
    Wisconsin,
    Iowa,
    Illinois,
    California,
    Texas,
    Pennsylvania,
    Massachusetts,
    NorthDakota,
    NewYork,
    Bohemia,
    Poland,
    Greece,
    Russia,
};

// Each entry pairs a town with the county, province or district it lies in. Letters such as å and
// ø come out in ANSEL either as a letter of its own or as a mark plus a base letter, both taken
// from kLetters in the writer.
constexpr Town kNorwayTowns[] = {
    {"Vågå", "Oppland"},
    {"Lom", "Oppland"},
    {"Lesja", "Oppland"},
    {"Ringsaker", "Hedmark"},
    {"Elverum", "Hedmark"},
    {"Stavanger", "Rogaland"},
    {"Tromsø", "Troms"},
    {"Bø", "Telemark"},
    {"Seljord", "Telemark"},
    {"Ålesund", "Møre og Romsdal"},
    {"Førde", "Sogn og Fjordane"},
    {"Trondheim", "Sør-Trøndelag"},
    {"Drammen", "Buskerud"},
    {"Bergen", "Hordaland"},
    {"Kristiansand", "Vest-Agder"},
};
// Swedish letters å, ä and ö reach ANSEL as ring or diaeresis plus a base letter.
constexpr Town kSwedenTowns[] = {
    {"Töreboda", "Skaraborg"},
    {"Hjo", "Skaraborg"},
    {"Skövde", "Skaraborg"},
    {"Växjö", "Kronoberg"},
    {"Göteborg", "Göteborg och Bohus"},
    {"Uddevalla", "Göteborg och Bohus"},
    {"Linköping", "Östergötland"},
    {"Norrköping", "Östergötland"},
    {"Örebro", "Örebro"},
    {"Skellefteå", "Västerbotten"},
    {"Jönköping", "Jönköping"},
    {"Gävle", "Gävleborg"},
    {"Malmö", "Malmöhus"},
    {"Karlstad", "Värmland"},
};
// Several entries repeat the town's own name as its district.
constexpr Town kDenmarkTowns[] = {
    {"Århus", "Århus"},           {"Randers", "Randers"}, {"Næstved", "Præstø"},
    {"Ringkøbing", "Ringkøbing"}, {"Odense", "Odense"},   {"Ålborg", "Ålborg"},
    {"Hjørring", "Hjørring"},     {"Vejle", "Vejle"},     {"Roskilde", "Københavns"},
    {"Svendborg", "Svendborg"},   {"Thisted", "Thisted"}, {"Haderslev", "Haderslev"},
};
// Schwäbisch Hall carries a space, and names with spaces pass into the place text unchanged.
constexpr Town kGermanyTowns[] = {
    {"Tübingen", "Württemberg"},  {"Reutlingen", "Württemberg"},
    {"Esslingen", "Württemberg"}, {"Schwäbisch Hall", "Württemberg"},
    {"Münster", "Westfalen"},     {"Bielefeld", "Westfalen"},
    {"Lüneburg", "Hannover"},     {"Göttingen", "Hannover"},
    {"Würzburg", "Bayern"},       {"Nürnberg", "Bayern"},
    {"Fürth", "Bayern"},          {"Düsseldorf", "Rheinland"},
    {"Köln", "Rheinland"},        {"Hamburg", "Hamburg"},
    {"Zweibrücken", "Pfalz"},
};
// Preston occurs here and again among the Idaho towns, so a town name alone does not identify its
// region.
constexpr Town kEnglandTowns[] = {
    {"Ashby-de-la-Zouch", "Leicestershire"},
    {"Loughborough", "Leicestershire"},
    {"Market Harborough", "Leicestershire"},
    {"Preston", "Lancashire"},
    {"Blackburn", "Lancashire"},
    {"Bury St Edmunds", "Suffolk"},
    {"Kirkby Lonsdale", "Westmorland"},
    {"Stow-on-the-Wold", "Gloucestershire"},
    {"Whitby", "Yorkshire"},
    {"Halifax", "Yorkshire"},
    {"Bedford", "Bedfordshire"},
    {"Newcastle upon Tyne", "Northumberland"},
    {"Truro", "Cornwall"},
    {"Norwich", "Norfolk"},
    {"Stoke-on-Trent", "Staffordshire"},
};
// Colonia Juárez and Colonia Dublán are among the Chihuahua entries.
constexpr Town kMexicoTowns[] = {
    {"San Juan de los Lagos", "Jalisco"},
    {"Guadalajara", "Jalisco"},
    {"Tepatitlán", "Jalisco"},
    {"Colonia Juárez", "Chihuahua"},
    {"Colonia Dublán", "Chihuahua"},
    {"Mazatlán", "Sinaloa"},
    {"Culiacán", "Sinaloa"},
    {"Querétaro", "Querétaro"},
    {"León", "Guanajuato"},
    {"Irapuato", "Guanajuato"},
    {"Mérida", "Yucatán"},
    {"Zacatecas", "Zacatecas"},
    {"Morelia", "Michoacán"},
    {"San Luis Potosí", "San Luis Potosí"},
    {"Hermosillo", "Sonora"},
};
// The French names carry é, è, ê, î and ô, each of which the ANSEL writer spells as a mark plus a
// base letter.
constexpr Town kFranceTowns[] = {
    {"Lyon", "Rhône"},
    {"Besançon", "Doubs"},
    {"Nîmes", "Gard"},
    {"Orléans", "Loiret"},
    {"Saint-Étienne", "Loire"},
    {"Rouen", "Seine-Inférieure"},
    {"Nancy", "Meurthe-et-Moselle"},
    {"Strasbourg", "Bas-Rhin"},
    {"Bourg-en-Bresse", "Ain"},
    {"Valence", "Drôme"},
    {"Angoulême", "Charente"},
    {"Épinal", "Vosges"},
};
// Utah is the home region of the American origin and also the destination listed most often.
constexpr Town kUtahTowns[] = {
    {"Salt Lake City", "Salt Lake"},
    {"Ephraim", "Sanpete"},
    {"Manti", "Sanpete"},
    {"Mount Pleasant", "Sanpete"},
    {"Logan", "Cache"},
    {"Hyrum", "Cache"},
    {"Provo", "Utah"},
    {"Spanish Fork", "Utah"},
    {"Ogden", "Weber"},
    {"St. George", "Washington"},
    {"Richfield", "Sevier"},
    {"Brigham City", "Box Elder"},
};
// Idaho has seven towns.
constexpr Town kIdahoTowns[] = {
    {"Rexburg", "Madison"},   {"Idaho Falls", "Bonneville"}, {"Rigby", "Jefferson"},
    {"Preston", "Franklin"},  {"Pocatello", "Bannock"},      {"Boise", "Ada"},
    {"Blackfoot", "Bingham"},
};
// Arizona has six towns.
constexpr Town kArizonaTowns[] = {
    {"Mesa", "Maricopa"},    {"Phoenix", "Maricopa"}, {"Snowflake", "Navajo"},
    {"St. Johns", "Apache"}, {"Safford", "Graham"},   {"Tucson", "Pima"},
};
// The smaller US lists, of three to five towns, serve mainly as destinations in the Goes arrays.
constexpr Town kMinnesotaTowns[] = {
    {"Minneapolis", "Hennepin"},    {"Saint Paul", "Ramsey"}, {"Northfield", "Rice"},
    {"Fergus Falls", "Otter Tail"}, {"Moorhead", "Clay"},
};
constexpr Town kWisconsinTowns[] = {
    {"Racine", "Racine"},
    {"Stoughton", "Dane"},
    {"Milwaukee", "Milwaukee"},
    {"La Crosse", "La Crosse"},
};
constexpr Town kIowaTowns[] = {
    {"Decorah", "Winneshiek"},
    {"Story City", "Story"},
    {"Elk Horn", "Shelby"},
    {"Des Moines", "Polk"},
};
constexpr Town kIllinoisTowns[] = {
    {"Nauvoo", "Hancock"},
    {"Springfield", "Sangamon"},
    {"Chicago", "Cook"},
    {"Galesburg", "Knox"},
};
constexpr Town kCaliforniaTowns[] = {
    {"Los Angeles", "Los Angeles"},
    {"San Bernardino", "San Bernardino"},
    {"Oakland", "Alameda"},
    {"Sacramento", "Sacramento"},
};
constexpr Town kTexasTowns[] = {
    {"San Antonio", "Bexar"},   {"El Paso", "El Paso"},          {"Laredo", "Webb"},
    {"New Braunfels", "Comal"}, {"Fredericksburg", "Gillespie"},
};
constexpr Town kPennsylvaniaTowns[] = {
    {"Lancaster", "Lancaster"},
    {"Philadelphia", "Philadelphia"},
    {"Bethlehem", "Northampton"},
};
constexpr Town kMassachusettsTowns[] = {
    {"Boston", "Suffolk"},
    {"Worcester", "Worcester"},
    {"Fall River", "Bristol"},
};
constexpr Town kNorthDakotaTowns[] = {
    {"Fargo", "Cass"},
    {"Grand Forks", "Grand Forks"},
    {"Minot", "Ward"},
};
constexpr Town kNewYorkTowns[] = {
    {"Brooklyn", "Kings"},
    {"Buffalo", "Erie"},
    {"Albany", "Albany"},
};

// All of these letters come from Latin-1 or from the Czech entries of kExtended in the writer. Ř
// in "Třeboň", for example, becomes the caron byte then 'r', and the ň that follows becomes the
// caron byte then 'n'.
constexpr Town kBohemiaTowns[] = {
    {"Plzeň", "Plzeňský kraj"},          {"České Budějovice", "Budějovický kraj"},
    {"Hradec Králové", "Hradecký kraj"}, {"Kutná Hora", "Čáslavský kraj"},
    {"Třeboň", "Táborský kraj"},         {"Písek", "Prácheňský kraj"},
    {"Kolín", "Kouřimský kraj"},         {"Litoměřice", "Litoměřický kraj"},
    {"Žatec", "Žatecký kraj"},           {"Chrudim", "Chrudimský kraj"},
    {"Brno", "Brněnský kraj"},           {"Olomouc", "Olomoucký kraj"},
    {"Jihlava", "Jihlavský kraj"},       {"Přerov", "Přerovský kraj"},
};
// Ł and ł are letters of their own in ANSEL. The other Polish letters, such as ą, ś and ż, are a
// mark plus a base letter from kExtended.
constexpr Town kPolandTowns[] = {
    {"Kraków", "Małopolska"},    {"Łódź", "Łęczyca"},          {"Gdańsk", "Pomorze"},
    {"Poznań", "Wielkopolska"},  {"Wrocław", "Śląsk"},         {"Częstochowa", "Śląsk"},
    {"Białystok", "Podlasie"},   {"Rzeszów", "Podkarpacie"},   {"Toruń", "Pomorze"},
    {"Lublin", "Lubelszczyzna"}, {"Tarnów", "Małopolska"},     {"Zamość", "Lubelszczyzna"},
    {"Płock", "Mazowsze"},       {"Kielce", "Świętokrzyskie"},
};
// The writer's tables have no Greek letters, so in an ANSEL file each would become '?'. This is
// why kEasternLatinFounders leaves out the Greek origin.
constexpr Town kGreeceTowns[] = {
    {"Θεσσαλονίκη", "Μακεδονία"}, {"Αθήνα", "Αττική"},     {"Πάτρα", "Αχαΐα"},
    {"Ηράκλειο", "Κρήτη"},        {"Χανιά", "Κρήτη"},      {"Ιωάννινα", "Ήπειρος"},
    {"Καλαμάτα", "Μεσσηνία"},     {"Τρίπολη", "Αρκαδία"},  {"Λάρισα", "Θεσσαλία"},
    {"Βόλος", "Θεσσαλία"},        {"Καβάλα", "Μακεδονία"}, {"Σπάρτη", "Λακωνία"},
};
// As with Greece, Cyrillic has no ANSEL mapping in the writer, so the Russian origin is absent
// from kEasternLatinFounders.
constexpr Town kRussiaTowns[] = {
    {"Москва", "Московская губерния"},     {"Тверь", "Тверская губерния"},
    {"Ярославль", "Ярославская губерния"}, {"Рязань", "Рязанская губерния"},
    {"Тула", "Тульская губерния"},         {"Калуга", "Калужская губерния"},
    {"Смоленск", "Смоленская губерния"},   {"Владимир", "Владимирская губерния"},
    {"Кострома", "Костромская губерния"},  {"Нижний Новгород", "Нижегородская губерния"},
    {"Саратов", "Саратовская губерния"},   {"Казань", "Казанская губерния"},
};

// The order must match RegionIndex. The second value is true for the thirteen US states and false
// elsewhere. The states give no church name, so that member takes whatever default Region
// declares.
constexpr Region kRegions[] = {
    {"Norway", false, kNorwayTowns, "Vår Frelsers kirke"},
    {"Sweden", false, kSwedenTowns, "Heliga Trefaldighets kyrka"},
    {"Denmark", false, kDenmarkTowns, "Vor Frue Kirke"},
    {"Germany", false, kGermanyTowns, "Evangelische Stadtkirche"},
    {"England", false, kEnglandTowns, "St Mary the Virgin"},
    {"Mexico", false, kMexicoTowns, "Parroquia de San José"},
    {"France", false, kFranceTowns, "Église Saint-Pierre"},
    {"Utah", true, kUtahTowns},
    {"Idaho", true, kIdahoTowns},
    {"Arizona", true, kArizonaTowns},
    {"Minnesota", true, kMinnesotaTowns},
    {"Wisconsin", true, kWisconsinTowns},
    {"Iowa", true, kIowaTowns},
    {"Illinois", true, kIllinoisTowns},
    {"California", true, kCaliforniaTowns},
    {"Texas", true, kTexasTowns},
    {"Pennsylvania", true, kPennsylvaniaTowns},
    {"Massachusetts", true, kMassachusettsTowns},
    {"North Dakota", true, kNorthDakotaTowns},
    {"New York", true, kNewYorkTowns},
    {"Čechy", false, kBohemiaTowns, "Kostel svatého Jakuba"},
    {"Polska", false, kPolandTowns, "Kościół Świętej Trójcy"},
    {"Ελλάδα", false, kGreeceTowns, "Ιερός Ναός Αγίου Νικολάου"},
    {"Россия", false, kRussiaTowns, "Церковь Святого Николая"},
};

// Names is an array of string_view whose length comes from the braces, so lists differ in length;
// this one holds 25. Names such as Bjørn and Håkon test both ANSEL forms, a letter of its own and
// a mark plus a base letter.
constexpr Names kNorwayMale = {
    "Ole",  "Hans",   "Lars",   "Nils",   "Johannes", "Anders",   "Peder",      "Knut",    "Erik",
    "Jens", "Halvor", "Gunnar", "Sverre", "Bjørn",    "Torstein", "Håkon",      "Øystein", "Sigurd",
    "Arne", "Einar",  "Ivar",   "Olav",   "Tormod",   "Ragnvald", "Kristoffer",
};
constexpr Names kNorwayFemale = {
    "Kari",    "Ingrid",  "Marte", "Anne",  "Guri",   "Sigrid", "Ragnhild", "Astrid",
    "Solveig", "Randi",   "Åse",   "Bodil", "Gudrun", "Birgit", "Torhild",  "Signe",
    "Marit",   "Gunhild", "Karen", "Dagny", "Helga",  "Berit",  "Liv",      "Jorunn",
};
// Surnames include both Aasen and Åse-style forms, so a sort or search by name meets both the
// double-a spelling and the ring.
constexpr Names kNorwaySurnames = {
    "Bjørnstad", "Haugen",      "Hansen", "Johansen", "Olsen",    "Larsen", "Andersen", "Pedersen",
    "Nilsen",    "Kristiansen", "Berg",   "Dahl",     "Lie",      "Strand", "Moen",     "Bakke",
    "Solberg",   "Sæther",      "Østby",  "Brekke",   "Fjeld",    "Nygård", "Lunde",    "Hølland",
    "Rønning",   "Myhre",       "Våge",   "Aasen",    "Grønlien", "Søvik",
};
constexpr Names kSwedenMale = {
    "Johan",  "Carl", "Gustaf", "Per",   "Anders", "Lars",  "Nils", "Olof",
    "Erik",   "Sven", "Magnus", "Axel",  "Gösta",  "Björn", "Måns", "Lennart",
    "Sixten", "Ture", "Ragnar", "Helge", "Pehr",   "Jöns",
};
constexpr Names kSwedenFemale = {
    "Anna",  "Maria",     "Kristina", "Brita",  "Sofia",  "Ingeborg", "Karin", "Elsa",
    "Märta", "Greta",     "Birgitta", "Ulrika", "Hedvig", "Sigrid",   "Stina", "Elin",
    "Agnes", "Margareta", "Ebba",     "Linnéa", "Maja",   "Ingrid",
};
// Twelve of these 28 surnames begin or contain a Swedish letter with a mark.
constexpr Names kSwedenSurnames = {
    "Lindqvist", "Åberg",     "Johansson", "Andersson", "Karlsson",   "Nilsson",    "Eriksson",
    "Larsson",   "Olsson",    "Persson",   "Svensson",  "Gustafsson", "Pettersson", "Jönsson",
    "Lindström", "Lindgren",  "Bergström", "Sjöberg",   "Forsberg",   "Ström",      "Öberg",
    "Håkansson", "Nordqvist", "Wallin",    "Hägg",      "Blomqvist",  "Åström",     "Löfgren",
};
constexpr Names kDenmarkMale = {
    "Jens", "Niels",  "Søren",  "Peder", "Christian", "Rasmus",   "Mads",
    "Hans", "Anders", "Jørgen", "Poul",  "Frederik",  "Thorvald", "Valdemar",
    "Carl", "Erik",   "Aage",   "Knud",  "Mogens",    "Holger",
};
constexpr Names kDenmarkFemale = {
    "Karen",  "Ane",    "Maren",    "Kirsten", "Mette",      "Inger", "Johanne", "Dorthe", "Else",
    "Birthe", "Grethe", "Kristine", "Sørine",  "Frederikke", "Ellen", "Agnete",  "Lise",   "Jytte",
};
// Næstved's æ and Møller's ø use ANSEL codes of their own rather than marks.
constexpr Names kDenmarkSurnames = {
    "Jensen",     "Nielsen",  "Hansen",    "Pedersen",  "Andersen",   "Christensen",
    "Larsen",     "Sørensen", "Rasmussen", "Jørgensen", "Petersen",   "Madsen",
    "Kristensen", "Olsen",    "Thomsen",   "Møller",    "Østergaard", "Bækgaard",
    "Lauritzen",  "Frandsen", "Kjær",      "Dahlgaard", "Højer",
};
constexpr Names kGermanyMale = {
    "Friedrich", "Wilhelm",  "Johann",    "Heinrich", "Karl",    "Georg",   "Jakob",  "Ludwig",
    "Konrad",    "Gottlieb", "Christoph", "Matthäus", "Andreas", "Michael", "Joseph", "Franz",
    "Hermann",   "Otto",     "Ernst",     "August",   "Jürgen",  "Günther",
};
constexpr Names kGermanyFemale = {
    "Margarethe", "Anna",  "Maria",      "Katharina", "Elisabeth",  "Barbara",   "Christina",
    "Sophie",     "Luise", "Wilhelmine", "Dorothea",  "Friederike", "Johanna",   "Magdalena",
    "Rosina",     "Käthe", "Gertrud",    "Hedwig",    "Ursula",     "Henriette",
};
// Strauß and Weiß exercise ß, which the writer maps from slot 0x1F of kLetters.
constexpr Names kGermanySurnames = {
    "Müller", "Schäfer", "Schmidt", "Schneider",  "Fischer", "Weber",   "Meyer",
    "Wagner", "Becker",  "Schulz",  "Hoffmann",   "Koch",    "Krüger",  "Schröder",
    "Köhler", "Böhm",    "Günther", "Zimmermann", "Braun",   "Hübner",  "Strauß",
    "Jäger",  "Vogt",    "Wörner",  "Kühn",       "Fuchs",   "Neumann", "Weiß",
};
constexpr Names kEnglandMale = {
    "Thomas",  "William", "John",   "George",   "Henry",  "James",     "Joseph",
    "Richard", "Edward",  "Samuel", "Charles",  "Robert", "Frederick", "Albert",
    "Walter",  "Arthur",  "Alfred", "Benjamin", "Isaac",  "Edwin",
};
constexpr Names kEnglandFemale = {
    "Mary",     "Ann",    "Elizabeth", "Sarah",   "Eliza",     "Jane",     "Emma",
    "Hannah",   "Martha", "Ellen",     "Harriet", "Charlotte", "Susannah", "Alice",
    "Margaret", "Emily",  "Louisa",    "Clara",   "Agnes",     "Edith",
};
// O'Neill puts an apostrophe in a surname, which GEDCOM carries as plain ASCII.
constexpr Names kEnglandSurnames = {
    "Whitfield", "Cooper",      "Hartley",  "Smith",     "Taylor",   "Brown",     "Wright",
    "Walker",    "Turner",      "Harris",   "Clarke",    "Baker",    "Wood",      "Hughes",
    "Ward",      "Barker",      "Holt",     "Pickering", "Ashworth", "Greenwood", "Thornton",
    "Fairbanks", "Ollerenshaw", "Atherton", "Kirkby",    "Dunn",     "Pemberton", "O'Neill",
};
// Nearly every list from Mexico carries an acute accent, and ñ appears in Núñez, Muñoz and
// Castañeda.
constexpr Names kMexicoMale = {
    "José",   "Juan",      "Francisco", "Antonio", "Manuel", "Miguel",  "Jesús",   "Ramón",
    "Pedro",  "Luis",      "Rafael",    "Ignacio", "Tomás",  "Andrés",  "Joaquín", "Agustín",
    "Martín", "Sebastián", "Julián",    "Nicolás", "Carlos", "Eduardo",
};
constexpr Names kMexicoFemale = {
    "María", "Guadalupe", "Josefa",   "Juana",   "Rosa",    "Dolores",  "Refugio", "Concepción",
    "Lucía", "Inés",      "Ana",      "Soledad", "Ramona",  "Petra",    "Leonor",  "Teresa",
    "Sofía", "Carmen",    "Mercedes", "Luz",     "Eugenia", "Trinidad",
};
constexpr Names kMexicoSurnames = {
    "Hernández", "García",  "Martínez",  "López",     "González", "Rodríguez", "Pérez",
    "Sánchez",   "Ramírez", "Flores",    "Gómez",     "Díaz",     "Cruz",      "Morales",
    "Jiménez",   "Reyes",   "Gutiérrez", "Ortiz",     "Chávez",   "Ruiz",      "Peña",
    "Núñez",     "Muñoz",   "Ibáñez",    "Domínguez", "Vázquez",  "Velázquez", "Castañeda",
};
// Accented capitals such as É and the diaeresis in Noëlle reach ANSEL as a mark plus a base
// letter.
constexpr Names kFranceMale = {
    "Jean",    "Pierre",   "Louis", "François", "Jacques", "Joseph", "Antoine",
    "Étienne", "Michel",   "André", "Henri",    "Émile",   "Honoré", "Benoît",
    "Clément", "Théodore", "René",  "Gérard",   "Léon",    "Aimé",
};
constexpr Names kFranceFemale = {
    "Marie",     "Jeanne",    "Françoise", "Catherine", "Anne",      "Marguerite", "Louise",
    "Madeleine", "Hélène",    "Zoé",       "Élise",     "Geneviève", "Céline",     "Rosalie",
    "Adèle",     "Joséphine", "Léonie",    "Eugénie",   "Thérèse",   "Noëlle",
};
constexpr Names kFranceSurnames = {
    "Lefèvre", "Martin",   "Bernard",  "Dubois",   "Thomas",    "Robert",  "Richard",
    "Petit",   "Durand",   "Leroy",    "Moreau",   "Simon",     "Laurent", "Lefèbvre",
    "Michel",  "Garnier",  "Rousseau", "Fontaine", "Chevalier", "Girard",  "Bonnet",
    "Dupré",   "Bélanger", "Gagné",    "Lévêque",  "Boucher",   "Côté",    "Rivière",
};
// These three American lists belong to AmericanOrigin, whose home region is Utah.
constexpr Names kAmericanMale = {
    "John",    "William", "James",   "George", "Charles",  "Robert",  "Joseph", "Harold",
    "Richard", "Donald",  "Raymond", "Earl",   "Clarence", "Howard",  "Lloyd",  "Wayne",
    "Dale",    "Gary",    "Dennis",  "Steven", "David",    "Michael", "Mark",   "Kevin",
};
constexpr Names kAmericanFemale = {
    "Mary",  "Ruth",  "Helen",   "Dorothy", "Margaret", "Mildred", "Frances",  "Evelyn",
    "Alice", "Lois",  "Shirley", "Betty",   "Joan",     "Barbara", "Carol",    "Nancy",
    "Judy",  "Linda", "Karen",   "Susan",   "Debra",    "Lisa",    "Jennifer", "Emily",
};
constexpr Names kAmericanSurnames = {
    "Johnson", "Miller",   "Davis", "Wilson", "Anderson", "Thompson", "Young",    "Allen",
    "King",    "Scott",    "Green", "Adams",  "Nelson",   "Hill",     "Mitchell", "Carter",
    "Roberts", "Phillips", "Evans", "Parker", "Collins",  "Stewart",  "Morris",   "Rogers",
};

// Czech names add ě, ř, ů, č and ž, all of which kExtended covers; Přemysl, for example, becomes
// P, then the caron byte and 'r', then "emysl".
constexpr Names kCzechMale = {
    "Jan",      "Josef",   "František", "Václav", "Jiří",    "Karel",   "Antonín", "Jaroslav",
    "Vojtěch",  "Tomáš",   "Matěj",     "Ondřej", "Bedřich", "Přemysl", "Zdeněk",  "Miroslav",
    "Vladimír", "Bohumil", "Čeněk",     "Dušan",  "Radek",   "Lubomír",
};
constexpr Names kCzechFemale = {
    "Marie",    "Anna",    "Božena",   "Ludmila", "Růžena",  "Jiřina",  "Zdeňka",
    "Věra",     "Dagmar",  "Jarmila",  "Květa",   "Libuše",  "Milada",  "Vlasta",
    "Bohumila", "Alžběta", "Kateřina", "Terezie", "Markéta", "Hedvika",
};
constexpr Names kCzechSurnames = {
    "Novák",   "Svoboda",  "Novotný", "Dvořák",  "Černý",    "Procházka", "Kučera",
    "Veselý",  "Horák",    "Němec",   "Pokorný", "Marek",    "Pospíšil",  "Hájek",
    "Jelínek", "Růžička",  "Beneš",   "Fiala",   "Sedláček", "Doležal",   "Zeman",
    "Kolář",   "Navrátil", "Čermák",  "Šimek",   "Kříž",     "Štěpánek",  "Vaněk",
};
// Łukasz begins with Ł, which is written as one ANSEL byte with no mark.
constexpr Names kPolishMale = {
    "Jan",      "Stanisław", "Józef",    "Andrzej",  "Tadeusz",    "Kazimierz",  "Władysław",
    "Zbigniew", "Jerzy",     "Wojciech", "Bolesław", "Mieczysław", "Czesław",    "Zdzisław",
    "Ryszard",  "Grzegorz",  "Łukasz",   "Maciej",   "Paweł",      "Bartłomiej",
};
constexpr Names kPolishFemale = {
    "Maria",    "Zofia",      "Jadwiga",  "Halina", "Małgorzata", "Bożena",    "Grażyna",
    "Elżbieta", "Krystyna",   "Wiesława", "Danuta", "Stanisława", "Teresa",    "Agnieszka",
    "Józefa",   "Władysława", "Urszula",  "Łucja",  "Barbara",    "Katarzyna",
};
constexpr Names kPolishSurnames = {
    "Nowak",       "Kowalski",  "Wiśniewski", "Wójcik",    "Kowalczyk", "Kamiński",  "Lewandowski",
    "Zieliński",   "Szymański", "Woźniak",    "Dąbrowski", "Kozłowski", "Jankowski", "Mazur",
    "Kwiatkowski", "Krawczyk",  "Piotrowski", "Grabowski", "Zając",     "Pawłowski", "Michalski",
    "Król",        "Wieczorek", "Jabłoński",  "Wróbel",    "Majewski",  "Stępień",   "Małecki",
};
// These are Greek script: they appear as written in UTF-8 files and are kept out of ANSEL files
// through founderOrigins.
constexpr Names kGreekMale = {
    "Γεώργιος", "Ιωάννης",   "Κωνσταντίνος", "Δημήτριος", "Νικόλαος",   "Παναγιώτης", "Βασίλειος",
    "Χρήστος",  "Αθανάσιος", "Μιχαήλ",       "Ευάγγελος", "Σπυρίδων",   "Αντώνιος",   "Ανδρέας",
    "Θεόδωρος", "Ηλίας",     "Σταύρος",      "Εμμανουήλ", "Αλέξανδρος", "Στυλιανός",
};
constexpr Names kGreekFemale = {
    "Μαρία",   "Ελένη",       "Αικατερίνη", "Βασιλική",  "Σοφία",  "Αγγελική", "Γεωργία",
    "Δήμητρα", "Κωνσταντίνα", "Παναγιώτα",  "Ευαγγελία", "Ιωάννα", "Χριστίνα", "Αναστασία",
    "Ειρήνη",  "Θεοδώρα",     "Φωτεινή",    "Σταυρούλα", "Αργυρώ", "Ζωή",
};
constexpr Names kGreekSurnames = {
    "Παπαδόπουλος",   "Βλάχος",    "Αγγελόπουλος", "Νικολάου",     "Γεωργίου",      "Παπαδάκης",
    "Οικονόμου",      "Μακρής",    "Καραγιάννης",  "Παπανικολάου", "Δημητρίου",     "Ιωαννίδης",
    "Κωνσταντινίδης", "Μαυρίδης",  "Αντωνίου",     "Χατζηδάκης",   "Θεοδωρόπουλος", "Σταματόπουλος",
    "Ζαφειρίου",      "Λαμπράκης", "Πετρόπουλος",  "Αλεξίου",      "Κυριακίδης",    "Τσακίρης",
};
// These are Cyrillic script, handled like the Greek lists: UTF-8 files only.
constexpr Names kRussianMale = {
    "Иван",   "Пётр",   "Николай", "Алексей",  "Михаил",     "Сергей", "Дмитрий",
    "Андрей", "Фёдор",  "Василий", "Григорий", "Константин", "Павел",  "Владимир",
    "Яков",   "Степан", "Тимофей", "Илья",     "Борис",      "Юрий",
};
constexpr Names kRussianFemale = {
    "Мария",   "Анна",      "Екатерина", "Ольга",  "Татьяна",    "Наталья", "Елена",
    "Евдокия", "Прасковья", "Анастасия", "Ксения", "Александра", "Варвара", "Софья",
    "Вера",    "Любовь",    "Надежда",   "Дарья",  "Агафья",     "Юлия",
};
constexpr Names kRussianSurnames = {
    "Иванов",   "Смирнов", "Кузнецов", "Попов",   "Васильев", "Петров",   "Соколов",
    "Михайлов", "Новиков", "Фёдоров",  "Морозов", "Волков",   "Алексеев", "Лебедев",
    "Семёнов",  "Егоров",  "Павлов",   "Козлов",  "Степанов", "Николаев", "Орлов",
    "Андреев",  "Макаров", "Никитин",  "Захаров", "Зайцев",   "Соловьёв", "Борисов",
};

// Each Goes array lists RegionIndex values for where that origin's people move. Utah appears twice
// in the Danish and English lists, so anything that draws entries evenly lands there twice as
// often.
constexpr int kNorwayGoes[] = {Minnesota, Wisconsin, Iowa, NorthDakota, Utah};
constexpr int kSwedenGoes[] = {Minnesota, Illinois, Utah, Idaho};
constexpr int kDenmarkGoes[] = {Utah, Iowa, Utah, Idaho};
constexpr int kGermanyGoes[] = {Pennsylvania, Texas, Wisconsin, NewYork, Utah};
constexpr int kEnglandGoes[] = {Utah, Utah, Idaho, Massachusetts, NewYork, Arizona};
constexpr int kMexicoGoes[] = {Texas, Arizona, California};
constexpr int kFranceGoes[] = {NewYork, California, Illinois};
// Moves that start in Utah can lead back to Utah, since this list starts with it.
constexpr int kAmericanGoes[] = {Utah, Idaho, Arizona, California, Texas, Illinois};
constexpr int kCzechGoes[] = {Texas, Illinois, Iowa, Wisconsin};
constexpr int kPolishGoes[] = {Illinois, Pennsylvania, NewYork, Wisconsin};
constexpr int kGreekGoes[] = {NewYork, Illinois, Massachusetts, Utah};
constexpr int kRussianGoes[] = {NewYork, Pennsylvania, NorthDakota, California};

// Each value is a position in kOrigins. americanOrigin() and the founder lists depend on this
// order.
enum OriginIndex : int
{
    NorwegianOrigin,
    SwedishOrigin,
    DanishOrigin,
    GermanOrigin,
    EnglishOrigin,
    MexicanOrigin,
    FrenchOrigin,
    AmericanOrigin,
    CzechOrigin,
    PolishOrigin,
    GreekOrigin,
    RussianOrigin,
};

// Fields are the home region, male given names, female given names, surnames and destinations. The
// order must match OriginIndex.
constexpr Origin kOrigins[] = {
    {Norway, kNorwayMale, kNorwayFemale, kNorwaySurnames, kNorwayGoes},
    {Sweden, kSwedenMale, kSwedenFemale, kSwedenSurnames, kSwedenGoes},
    {Denmark, kDenmarkMale, kDenmarkFemale, kDenmarkSurnames, kDenmarkGoes},
    {Germany, kGermanyMale, kGermanyFemale, kGermanySurnames, kGermanyGoes},
    {England, kEnglandMale, kEnglandFemale, kEnglandSurnames, kEnglandGoes},
    {Mexico, kMexicoMale, kMexicoFemale, kMexicoSurnames, kMexicoGoes},
    {France, kFranceMale, kFranceFemale, kFranceSurnames, kFranceGoes},
    {Utah, kAmericanMale, kAmericanFemale, kAmericanSurnames, kAmericanGoes},
    {Bohemia, kCzechMale, kCzechFemale, kCzechSurnames, kCzechGoes},
    {Poland, kPolishMale, kPolishFemale, kPolishSurnames, kPolishGoes},
    {Greece, kGreekMale, kGreekFemale, kGreekSurnames, kGreekGoes},
    {Russia, kRussianMale, kRussianFemale, kRussianSurnames, kRussianGoes},
};

// All eight western origins, American included.
constexpr int kWesternFounders[] = {NorwegianOrigin, SwedishOrigin, DanishOrigin, GermanOrigin,
                                    EnglishOrigin,   MexicanOrigin, FrenchOrigin, AmericanOrigin};
// All four eastern origins, in both Latin and non-Latin scripts.
constexpr int kEasternFounders[] = {CzechOrigin, PolishOrigin, GreekOrigin, RussianOrigin};
// Only the Czech and Polish origins, whose names and places the ANSEL writer can spell in full.
constexpr int kEasternLatinFounders[] = {CzechOrigin, PolishOrigin};

// Twenty five-letter codes, kept exactly as given.
constexpr Names kTemples = {
    "SLAKE", "LOGAN", "MANTI", "SGEOR", "ARIZO", "IFALL", "LANGE", "OAKLA", "PROVO", "OGDEN",
    "JRIVE", "SWISS", "LONDO", "STOCK", "FRANK", "MEXIC", "DALLA", "SEATT", "BOISE", "CARDS",
};
// Sixteen occupations, all plain ASCII.
constexpr Names kOccupations = {
    "Farmer",
    "Laborer",
    "Shoemaker",
    "Blacksmith",
    "Carpenter",
    "Tailor",
    "Coal miner",
    "Schoolteacher",
    "Miller",
    "Weaver",
    "Housekeeper",
    "Merchant",
    "Railroad section hand",
    "Seamstress",
    "Stonemason",
    "Wheelwright",
};

} // namespace

std::span<const Region> regions()
{
    return kRegions;
}

std::span<const Origin> origins()
{
    return kOrigins;
}

// Returns 7, the position of the American entry in kOrigins.
int americanOrigin()
{
    return AmericanOrigin;
}

// latinOnly matters only for eastern names; western names return the eight-entry list either way.
// main passes true only for eastern ANSEL files.
std::span<const int> founderOrigins(NameSet names, bool latinOnly)
{
    if (names == NameSet::Western)
        return kWesternFounders;
    // The explicit span is needed because the two arrays differ in length (2 and 4), so without it
    // the branches of ?: would have no common type.
    return latinOnly ? std::span<const int>(kEasternLatinFounders) : kEasternFounders;
}

std::span<const std::string_view> templeCodes()
{
    return kTemples;
}

std::span<const std::string_view> occupations()
{
    return kOccupations;
}

} // namespace kinscope::bench
