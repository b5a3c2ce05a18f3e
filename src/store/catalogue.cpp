// The table catalogue: the 88 registered tables in registry order, with every field, and the
// four record definitions of the event and posting files. Generated data; keep it as data.
//
// Field columns: table name on the first field, type, width, repeat count, reference or special
// code, display width, decimals, offset, mandatory, min, max, import check, name.
// clang-format off
#include "store/catalogue.h"

// anom
TabDef gTabDef_anom = {
    {
        {"anom", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 11, 1, kRefNone, 10, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Ansvarsområde"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 15, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 16, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 20, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 24, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
    },
    {1, 2, 4, 5, 6, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 40, 6, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "anom", 'a', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// hontity
TabDef gTabDef_hontity = {
    {
        {"hontity", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "timetype"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 7, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 24, 1, 0.0f, 0.0f, kCheckJN, "indgar_i_opgorelser"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 25, 1, 0.0f, 0.0f, kCheckJN, "per_maned"},
    },
    {1, 2, 4, 5, 6, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 26, 6, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "hontity", 'h', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// lektregl
TabDef gTabDef_lektregl = {
    {
        {"lektregl", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "hontity_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "kode"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 28, 1, 0.0f, 99.0f, kCheckNone, "Lektionsantal"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 3, 29, 1, 0.0f, 0.0f, kCheckNone, "Omregningsfaktor"},
    },
    {1, 2, 4, 5, 6, 7, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 33, 7, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "lektregl", 'l', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// nojt
TabDef gTabDef_nojt = {
    {
        {"nojt", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "justeringskode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 7, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 24, 1, 0.0f, 0.0f, kCheckJN, "deltidstype"},
    },
    {1, 2, 4, 5, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 5, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "nojt", 'n', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// eakt
TabDef gTabDef_eakt = {
    {
        {"eakt", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Aktivitetstype"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 10, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 26, 1, 0.0f, 0.0f, kCheckNone, "paragraf"},
    },
    {1, 2, 4, 5, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 27, 5, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "eakt", 'e', 50, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// loty
TabDef gTabDef_loty = {
    {
        {"loty", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Aktivitetstype"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 10, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, 0x8B /* eakt */, 6, 0, 26, 1, 0.0f, 0.0f, kCheckNone, "eakt_id"},
    },
    {1, 2, 4, 5, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 30, 5, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "loty", 'o', 50, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// aldtil
TabDef gTabDef_aldtil = {
    {
        {"aldtil", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "kode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 7, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "loty_id"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 28, 1, 0.0f, 0.0f, kCheckJN, "Justernorm"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 29, 1, 0.0f, 0.0f, kCheckNone, "Procent"},
        {nullptr, kTypeUInt, 4, 1, 0x91 /* nojt */, 6, 0, 33, 1, 0.0f, 0.0f, kCheckNone, "nojt_id"},
    },
    {1, 2, 4, 5, 6, 7, 8, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 37, 8, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "aldtil", 'd', 50, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// afsp
TabDef gTabDef_afsp = {
    {
        {"afsp", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Afspadseringskode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 7, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "hontity_id_afspad"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "loty_id_afspad"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 16, 1, 0.0f, 0.0f, kCheckNone, "hontity_id_hensat"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 20, 1, 0.0f, 0.0f, kCheckNone, "loty_id_ose_timer"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 24, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 40, 1, 0.0f, 0.0f, kCheckNone, "Afspadseringstillæg"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 44, 9, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "afsp", 'f', 50, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// beltil
TabDef gTabDef_beltil = {
    {
        {"beltil", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "kode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 7, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 24, 1, 0.0f, 0.0f, kCheckNone, "minutter_pr_lektion"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 28, 0, 0.0f, 0.0f, kCheckNone, "loty_id"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 32, 0, 0.0f, 0.0f, kCheckNone, "hontity_id"},
    },
    {1, 2, 4, 5, 6, 7, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 36, 7, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "beltil", 'b', 50, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// omsdag
TabDef gTabDef_omsdag = {
    {
        {"omsdag", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Omsorgsdagskode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 10, 1, 0.0f, 0.0f, kCheckNone, "loty_id"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 14, 1, 0.0f, 0.0f, kCheckNone, "hontity_id"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 18, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
    },
    {1, 2, 4, 5, 6, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 34, 6, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "omsdag", 'm', 50, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// opgkal
TabDef gTabDef_opgkal = {
    {
        {"opgkal", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Kalenderkode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 10, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 26, 1, 0.0f, 0.0f, kCheckNone, "forste_opgper"},
    },
    {1, 2, 4, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 30, 5, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "opgkal", 'p', 50, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// opgper
TabDef gTabDef_opgper = {
    {
        {"opgper", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x93 /* opgkal */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "opgkal_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 17, 1, 0.0f, 0.0f, kCheckNone, "Norm"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 21, 1, 0.0f, 0.0f, kCheckNone, "Pedagogisk_pulje"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 25, 1, 0.0f, 0.0f, kCheckNone, "Paragraf_7"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 29, 1, 0.0f, 0.0f, kCheckNone, "Overtimebuffer"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 33, 1, 0.0f, 0.0f, kCheckNone, "Undertimebuffer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 37, 1, 0.0f, 99.0f, kCheckNone, "Månedsantal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 38, 1, 0.0f, 0.0f, kCheckNone, "neste_opgper"},
    },
    {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 42, 12, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "opgper", 'g', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// araf
TabDef gTabDef_araf = {
    {
        {"araf", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "kode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 7, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x93 /* opgkal */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "opgkal_id"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 28, 1, 0.0f, 0.0f, kCheckJN, "Højeste_arbejdstid"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 29, 1, 0.0f, 0.0f, kCheckJN, "Timelærer"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 30, 1, 0.0f, 0.0f, kCheckJN, "ac_minut_norm"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 31, 1, 0.0f, 0.0f, kCheckJN, "Periodekørsel"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 32, 1, 0.0f, 0.0f, kCheckJN, "Udleverplan"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 33, 1, 0.0f, 0.0f, kCheckJN, "Bufferordning"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 34, 1, 0.0f, 0.0f, kCheckJN, "Akkord"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 35, 1, 0.0f, 0.0f, kCheckJN, "Norm"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 36, 1, 0.0f, 0.0f, kCheckNone, "forste_aftalop"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 40, 14, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "araf", 'r', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// aftalop
TabDef gTabDef_aftalop = {
    {
        {"aftalop", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x89 /* araf */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "araf_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 3, 0, 17, 1, 0.0f, 999.0f, kCheckNone, "Standardlektionslængde"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 3, 0, 21, 1, 0.0f, 999.0f, kCheckNone, "Pauselængde"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 25, 1, 0.0f, 0.0f, kCheckJN, "Indgår_i_lønpulje"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 26, 1, 0.0f, 0.0f, kCheckNone, "Bevillingstimefaktor"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 30, 1, 0.0f, 0.0f, kCheckJN, "kvota_pedagogisk_pulje"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 31, 0, 0.0f, 0.0f, kCheckNone, "loty_id_paedpulje"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 35, 0, 0.0f, 0.0f, kCheckNone, "loty_id_ejhonover"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 39, 0, 0.0f, 0.0f, kCheckNone, "loty_id__m_udbovertid"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 43, 0, 0.0f, 0.0f, kCheckNone, "loty_id_undertimer"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 47, 0, 0.0f, 0.0f, kCheckNone, "loty_id_buffertimer"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 51, 0, 0.0f, 0.0f, kCheckNone, "hontity_id_mertimer"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 55, 0, 0.0f, 0.0f, kCheckNone, "hontity_id_plannorm"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 59, 0, 0.0f, 0.0f, kCheckNone, "hontity_id_ejplannprm"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 63, 0, 0.0f, 0.0f, kCheckNone, "hontity_id_planover"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 67, 0, 0.0f, 0.0f, kCheckNone, "hontity_id_ejplanover"},
        {nullptr, kTypeUInt, 4, 1, 0x8D /* lektregl */, 6, 0, 71, 1, 0.0f, 0.0f, kCheckNone, "lektregl_id"},
        {nullptr, kTypeUInt, 4, 1, 0x86 /* aldtil */, 6, 0, 75, 1, 0.0f, 0.0f, kCheckNone, "aldtil_id"},
        {nullptr, kTypeUInt, 4, 1, 0x84 /* afsp */, 6, 0, 79, 1, 0.0f, 0.0f, kCheckNone, "afsp_id"},
        {nullptr, kTypeUInt, 4, 1, 0x8A /* beltil */, 6, 0, 83, 1, 0.0f, 0.0f, kCheckNone, "beltil_id"},
        {nullptr, kTypeUInt, 4, 1, 0x92 /* omsdag */, 6, 0, 87, 1, 0.0f, 0.0f, kCheckNone, "omsdag_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 91, 1, 0.0f, 0.0f, kCheckNone, "neste_aftalop"},
    },
    {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 95, 26, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "aftalop", 't', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// afme
TabDef gTabDef_afme = {
    {
        {"afme", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 6, 1, kRefNone, 5, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Kode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 10, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 11, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 15, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 19, 1, 0.0f, 0.0f, kCheckNone, "Kortnavn"},
    },
    {1, 2, 4, 5, 6, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 35, 6, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "afme", 'A', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// meda
TabDef gTabDef_meda = {
    {
        {"meda", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Initialer"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 25, 1, kRefNone, 24, 0, 10, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeText, 15, 1, kRefNone, 14, 0, 35, 1, 0.0f, 0.0f, kCheckNone, "Meda_type"},
        {nullptr, kTypeUInt, 4, 1, 0x83 /* afme */, 6, 0, 50, 1, 0.0f, 0.0f, kCheckNone, "afme_id"},
        {nullptr, kTypeText, 21, 1, kRefNone, 20, 0, 54, 0, 0.0f, 0.0f, kCheckNone, "Arb_tlf"},
        {nullptr, kTypeText, 21, 1, kRefNone, 20, 0, 75, 0, 0.0f, 0.0f, kCheckNone, "Privat_tlf"},
        {nullptr, kTypeText, 21, 1, kRefNone, 20, 0, 96, 0, 0.0f, 0.0f, kCheckNone, "Mobil_tlf"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 117, 0, 0.0f, 0.0f, kCheckNone, "E-mail"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 168, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 176, 11, 16, 8,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "meda", 'E', 1000, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// anfo
TabDef gTabDef_anfo = {
    {
        {"anfo", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x90 /* meda */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "meda_id"},
        {nullptr, kTypeText, 4, 1, kRefNone, 3, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Løbenummer"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 12, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefTid, 10, 0, 13, 0, 0.0f, 0.0f, kCheckNone, "Tid"},
        {nullptr, kTypeUInt, 4, 1, kRefGruppe, 1, 0, 17, 0, 0.0f, 0.0f, kCheckNone, "Gruppe"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 21, 1, 0.0f, 0.0f, kCheckJN, "Kan_læses"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 22, 1, 0.0f, 0.0f, kCheckJN, "Primær_ansættelse"},
        {nullptr, kTypeText, 9, 1, kRefNone, 8, 0, 23, 0, 0.0f, 0.0f, kCheckNone, "vfm_sidst_last"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 32, 0, 0.0f, 0.0f, kCheckNone, "Beskrivelse"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 83, 0, 0.0f, 0.0f, kCheckNone, "Initialer_red"},
        {nullptr, kTypeUInt, 4, 1, kRefPeriodDate, 8, 0, 88, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 92, 0, 0.0f, 0.0f, kCheckNone, "MinStartUge"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 96, 0, 0.0f, 0.0f, kCheckNone, "StartUge"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 100, 0, 0.0f, 0.0f, kCheckNone, "StartDag"},
        {nullptr, kTypeUInt, 4, 1, kRefPeriodDate, 8, 0, 101, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 105, 0, 0.0f, 0.0f, kCheckNone, "MaxSlutUge"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 109, 0, 0.0f, 0.0f, kCheckNone, "SlutUge"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 113, 0, 0.0f, 0.0f, kCheckNone, "SlutDag"},
        {nullptr, kTypePointer, 4, 1, kRefMedTal, 0, 0, 114, 0, 0.0f, 0.0f, kCheckNone, "MedTal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 118, 1, 0.0f, 0.0f, kCheckNone, "forste_fagfordl"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 122, 1, 0.0f, 0.0f, kCheckNone, "forste_udlplan"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 126, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
        {nullptr, kTypeUInt, 4, 1, kRefGruppe, 1, 0, 134, 0, 0.0f, 0.0f, kCheckNone, "FF_Gruppe"},
    },
    {1, 2, 3, 7, 8, 9, 10, 11, 12, 16, 23, 0},
    3, 12, 16, 13, 17, 14, 18, 5, 4,  // iStatus, week fields, iGruppe, iTid
    4, 138, 24, 16, 8,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "anfo", 'M', 2000, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ansc
TabDef gTabDef_ansc = {
    {
        {"ansc", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Personalekategori"},
        {nullptr, kTypeText, 7, 1, kRefNone, 6, 0, 14, 1, 0.0f, 0.0f, kCheckNone, "Stillingskode"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 21, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 25, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 29, 0, 0.0f, 0.0f, kCheckNone, "Ansættelsesdato"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 33, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 41, 9, 16, 8,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "ansc", 'Y', 2000, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ansk
TabDef gTabDef_ansk = {
    {
        {"ansk", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefTid, 10, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Tid"},
        {nullptr, kTypeUInt, 4, 1, 0x83 /* afme */, 6, 0, 13, 1, 0.0f, 0.0f, kCheckNone, "afme_id"},
        {nullptr, kTypeUInt, 4, 1, 0x89 /* araf */, 6, 0, 17, 1, 0.0f, 0.0f, kCheckNone, "araf_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 21, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 25, 1, 0.0f, 0.0f, kCheckNone, "Afspadseringstillæg"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 29, 1, 0.0f, 0.0f, kCheckJN, "Alderstillæg"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 1, 30, 1, 0.0f, 0.0f, kCheckNone, "Afregningsprocent"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 34, 1, 0.0f, 0.0f, kCheckJN, "Lektionsregel"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 35, 1, 0.0f, 0.0f, kCheckJN, "Accept_af_overarbejde"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 36, 1, 0.0f, 0.0f, kCheckNone, "Minutnorm_regulering"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 40, 1, 0.0f, 0.0f, kCheckJN, "Udb_ej_planlagte_timer"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 41, 1, 0.0f, 0.0f, kCheckJN, "Udb_planlagte_timer"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 42, 1, 0.0f, 0.0f, kCheckJN, "Udb_belastningstillæg"},
        {nullptr, kTypeUInt, 4, 1, 0x88 /* anom */, 6, 0, 43, 0, 0.0f, 0.0f, kCheckNone, "anom_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 47, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 51, 1, 0.0f, 0.0f, kCheckNone, "neste_ansk"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 55, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
    },
    {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 3,  // iStatus, week fields, iGruppe, iTid
    4, 63, 20, 16, 8,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "ansk", 'Z', 2000, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// acsa
TabDef gTabDef_acsa = {
    {
        {"acsa", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "AC_sats_kode"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 7, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 24, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 28, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeFloat, 4, 1, kRefMinutnorm, 6, 2, 32, 1, 0.0f, 0.0f, kCheckNone, "Minutnorm"},
    },
    {1, 2, 4, 5, 7, 6, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 36, 7, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "acsa", 'c', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// udgr
TabDef gTabDef_udgr = {
    {
        {"udgr", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 4, 1, kRefNone, 3, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Gruppe"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x81 /* acsa */, 6, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "acsa_id"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 13, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 2, 0, 29, 1, 0.0f, 99.0f, kCheckNone, "Max_ugentlige_lektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 2, 0, 33, 1, 0.0f, 999.0f, kCheckNone, "Minimum_minutnorm"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 2, 0, 37, 1, 0.0f, 999.0f, kCheckNone, "Maximum_minutnorm"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 41, 1, 0.0f, 0.0f, kCheckNone, "forste_minutud"},
    },
    {1, 2, 4, 5, 6, 7, 8, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 45, 9, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "udgr", 'u', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// loka
TabDef gTabDef_loka = {
    {
        {"loka", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 11, 1, kRefNone, 10, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Lokalenr"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 15, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefGruppe, 1, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Gruppe"},
        {nullptr, kTypeUInt, 4, 1, kRefTid, 10, 0, 20, 0, 0.0f, 0.0f, kCheckNone, "Tid"},
        {nullptr, kTypeUInt, 4, 1, kRefPeriodDate, 8, 0, 24, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 28, 0, 0.0f, 0.0f, kCheckNone, "MinStartUge"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 32, 0, 0.0f, 0.0f, kCheckNone, "StartUge"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 36, 0, 0.0f, 0.0f, kCheckNone, "StartDag"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 37, 0, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, kRefPeriodDate, 8, 0, 53, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 57, 0, 0.0f, 0.0f, kCheckNone, "MaxSlutUge"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 61, 0, 0.0f, 0.0f, kCheckNone, "SlutUge"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 65, 0, 0.0f, 0.0f, kCheckNone, "SlutDag"},
        {nullptr, kTypeUInt, 4, 1, 0x90 /* meda */, 6, 0, 66, 0, 0.0f, 0.0f, kCheckNone, "meda_id"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 70, 0, 0.0f, 0.0f, kCheckNone, "Undervisningspladser"},
        {nullptr, kTypeUInt, 4, 1, 0xB3 /* bygn */, 6, 0, 75, 0, 0.0f, 0.0f, kCheckNone, "bygn_id"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 79, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 87, 0, 0.0f, 0.0f, kCheckNone, "Bredde"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 91, 0, 0.0f, 0.0f, kCheckNone, "Længde"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 95, 0, 0.0f, 0.0f, kCheckNone, "Netto_areal"},
        {nullptr, kTypeUInt, 4, 1, kRefGruppe, 1, 0, 99, 0, 0.0f, 0.0f, kCheckNone, "FF_Gruppe"},
    },
    {1, 2, 6, 10, 11, 15, 16, 17, 18, 19, 20, 21, 0},
    2, 6, 11, 7, 12, 8, 13, 3, 4,  // iStatus, week fields, iGruppe, iTid
    4, 103, 22, 28, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "loka", 'L', 500, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// risy
TabDef gTabDef_risy = {
    {
        {"risy", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Ringesystem"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 10, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 48, kRefNone, 4, 0, 26, 0, 0.0f, 0.0f, kCheckNone, "Starttid"},
        {nullptr, kTypeUInt, 4, 48, kRefNone, 4, 0, 218, 0, 0.0f, 0.0f, kCheckNone, "Sluttid"},
        {nullptr, kTypeFloat, 4, 48, kRefNone, 5, 2, 410, 0, 0.0f, 0.0f, kCheckNone, "Antal_std_lektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 2, 0, 602, 0, 0.0f, 0.0f, kCheckNone, "RingeGruppe"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 606, 0, 0.0f, 0.0f, kCheckNone, "Anvendt"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 607, 0, 0.0f, 0.0f, kCheckNone, "RisyOk"},
    },
    {1, 2, 4, 5, 6, 7, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 608, 10, 0, 16,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "risy", 'R', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// skka
TabDef gTabDef_skka = {
    {
        {"skka", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 9, 1, kRefNone, 8, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Skoledagskalender"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 13, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 14, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 18, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 22, 0, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 38, 0, 0.0f, 0.0f, kCheckNone, "StartAr"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 2, 0, 42, 0, 0.0f, 0.0f, kCheckNone, "AntalAr"},
        {nullptr, kTypeUInt, 4, 1, 0x42 /* kaldag */, 0, 0, 46, 0, 0.0f, 0.0f, kCheckNone, "kaldagrel"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 50, 9, 0, 15,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "skka", 'k', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// akgr
TabDef gTabDef_akgr = {
    {
        {"akgr", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Afdeling"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 10, 1, 0.0f, 0.0f, kCheckNone, "Kort_betegnelse"},
        {nullptr, kTypeUInt, 4, 1, 0x95 /* risy */, 6, 0, 26, 0, 0.0f, 0.0f, kCheckNone, "risy_id"},
        {nullptr, kTypeUInt, 4, 1, 0x9A /* skka */, 6, 0, 30, 0, 0.0f, 0.0f, kCheckNone, "skka_id"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 34, 0, 0.0f, 0.0f, kCheckNone, "Fraværsregistrering"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 35, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 39, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 43, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 10, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 51, 10, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "akgr", 'w', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// kdagrel
TabDef gTabDef_kdagrel = {
    {
        {"kdagrel", kTypeByte, 1, 1, kRefStatus, 3, 0, 0, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeFlag, 1, 1, kRefKalStart, 0, 0, 1, 0, 0.0f, 0.0f, kCheckNone, "StartRel"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 2, 0, 2, 0, 0.0f, 0.0f, kCheckNone, "AntalAr"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 0, 0, 6, 0, 0.0f, 0.0f, kCheckNone, "Kaldag"},
    },
    {0},
    0, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    1, 10, 4, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "kdagrel", 'D', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// kaldag
TabDef gTabDef_kaldag = {
    {
        {"kaldag", kTypeByte, 1, 1, kRefStatus, 3, 0, 0, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeByte, 1, 53, kRefNone, 3, 0, 1, 0, 0.0f, 0.0f, kCheckNone, "Uge"},
    },
    {0},
    0, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    1, 54, 2, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "kaldag", 'G', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// akti
TabDef gTabDef_akti = {
    {
        {"akti", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 13, 1, kRefNone, 12, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Aktivitet"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 17, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefTid, 10, 0, 18, 0, 0.0f, 0.0f, kCheckNone, "Tid"},
        {nullptr, kTypeUInt, 4, 1, kRefGruppe, 1, 0, 22, 0, 0.0f, 0.0f, kCheckNone, "Gruppe"},
        {nullptr, kTypeText, 11, 1, kRefNone, 10, 0, 26, 1, 0.0f, 0.0f, kCheckNone, "Type"},
        {nullptr, kTypeUInt, 4, 1, 0x98 /* udgr */, 6, 0, 37, 1, 0.0f, 0.0f, kCheckNone, "udgr_id"},
        {nullptr, kTypeUInt, 4, 1, 0x81 /* acsa */, 6, 0, 41, 1, 0.0f, 0.0f, kCheckNone, "acsa_id"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 45, 1, 0.0f, 0.0f, kCheckNone, "Kort_betegnelse"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 61, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, kRefPeriodDate, 8, 0, 112, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 116, 0, 0.0f, 0.0f, kCheckNone, "MinStartUge"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 120, 0, 0.0f, 0.0f, kCheckNone, "StartUge"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 124, 0, 0.0f, 0.0f, kCheckNone, "StartDag"},
        {nullptr, kTypeUInt, 4, 1, kRefPeriodDate, 8, 0, 125, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 129, 0, 0.0f, 0.0f, kCheckNone, "MaxSlutUge"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 133, 0, 0.0f, 0.0f, kCheckNone, "SlutUge"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 137, 0, 0.0f, 0.0f, kCheckNone, "SlutDag"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 138, 1, 0.0f, 0.0f, kCheckJN, "Aflyst"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 139, 0, 0.0f, 0.0f, kCheckNone, "cosa_formal"},
        {nullptr, kTypeUInt, 4, 1, 0x88 /* anom */, 6, 0, 143, 1, 0.0f, 0.0f, kCheckNone, "anom_id"},
        {nullptr, kTypeUInt, 4, 1, 0x95 /* risy */, 6, 0, 147, 1, 0.0f, 0.0f, kCheckNone, "risy_id"},
        {nullptr, kTypeUInt, 4, 1, 0x9A /* skka */, 6, 0, 151, 0, 0.0f, 0.0f, kCheckNone, "skka_id"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 155, 0, 0.0f, 0.0f, kCheckNone, "loty_id"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 159, 1, 0.0f, 0.0f, kCheckNone, "Lærer_anvendelse"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 160, 1, 0.0f, 0.0f, kCheckJN, "Kontrollabel"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 161, 1, 0.0f, 0.0f, kCheckJN, "Generer_fra_skema"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 162, 0, 0.0f, 9999.0f, kCheckNone, "Elevlektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 3, 0, 166, 0, 0.0f, 999.0f, kCheckNone, "Frafaldsprocent"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 170, 0, 0.0f, 9999.0f, kCheckNone, "Kvotient"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 174, 0, 0.0f, 9999.0f, kCheckNone, "Kursistlektioner"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 178, 0, 0.0f, 0.0f, kCheckJN, "Skkord"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 179, 1, 0.0f, 0.0f, kCheckNone, "Deltagerpris"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 183, 0, 0.0f, 0.0f, kCheckDate, "Tilmeldingsfrist"},
        {nullptr, kTypeUInt, 4, 1, 0xB1 /* akgr */, 6, 0, 187, 0, 0.0f, 0.0f, kCheckNone, "akgr_id"},
        {nullptr, kTypeUInt, 4, 1, 0xB2 /* pom */, 6, 0, 191, 0, 0.0f, 0.0f, kCheckNone, "pom_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 195, 0, 0.0f, 9999.0f, kCheckNone, "StartElever"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 199, 0, 0.0f, 9999.0f, kCheckNone, "SlutElever"},
        {nullptr, kTypeText, 101, 1, kRefNone, 100, 0, 203, 0, 0.0f, 0.0f, kCheckNone, "Morvika_betegnelse"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 304, 0, 0.0f, 0.0f, kCheckNone, "Undervisningssted"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 355, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 5, 0, 363, 0, 0.0f, 0.0f, kCheckNone, "AntalElevLektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 5, 0, 367, 0, 0.0f, 0.0f, kCheckNone, "AntalLererLektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 5, 0, 371, 0, 0.0f, 0.0f, kCheckNone, "BudgetLererLektioner"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 5, 0, 375, 0, 0.0f, 0.0f, kCheckNone, "AntalLererTimer"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 5, 0, 379, 0, 0.0f, 0.0f, kCheckNone, "BudgetLererTimer"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 383, 0, 0.0f, 0.0f, kCheckNone, "RisyOk"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 384, 1, 0.0f, 0.0f, kCheckNone, "forste_miak"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 388, 0, 0.0f, 0.0f, kCheckNone, "forste_budt"},
        {nullptr, kTypeUInt, 4, 1, kRefGruppe, 1, 0, 392, 0, 0.0f, 0.0f, kCheckNone, "FF_Gruppe"},
        {nullptr, kTypeUInt, 4, 1, 0xBE /* uvfo */, 6, 0, 396, 0, 0.0f, 0.0f, kCheckNone, "uvfo_id"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 400, 0, 0.0f, 0.0f, kCheckNone, "Slettet_i_VOKA"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 401, 0, 0.0f, 0.0f, kCheckNone, "Skema_prioritet"},
    },
    {1, 2, 6, 7, 8, 9, 10, 11, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 51, 53, 0},
    2, 11, 15, 12, 16, 13, 17, 4, 3,  // iStatus, week fields, iGruppe, iTid
    4, 402, 53, 12, 7,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "akti", 'K', 4000, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// skfa
TabDef gTabDef_skfa = {
    {
        {"skfa", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 6, 1, kRefNone, 5, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Skolefag"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 10, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 11, 1, 0.0f, 0.0f, kCheckNone, "Niveau"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 28, 1, 0.0f, 0.0f, kCheckJN, "Læs_varighed"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 1, 29, 1, 0.0f, 0.0f, kCheckNone, "Varighed_dage"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 33, 0, 0.0f, 9999.0f, kCheckNone, "Elevlektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 37, 0, 0.0f, 9999.0f, kCheckNone, "Lærerlektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 41, 0, 0.0f, 0.0f, kCheckNone, "Forberedelsestid"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 45, 0, 0.0f, 0.0f, kCheckNone, "Eksaminationstid"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 49, 0, 0.0f, 0.0f, kCheckNone, "Længde_af_skr_eksamen"},
        {nullptr, kTypeText, 50, 1, kRefNone, 50, 0, 53, 0, 0.0f, 0.0f, kCheckNone, "Lang_Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 103, 1, 0.0f, 0.0f, kCheckNone, "forste_minutfau"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 107, 1, 0.0f, 0.0f, kCheckNone, "forste_fagfordl"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 111, 15, 36, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "skfa", 'U', 30000, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// skph
TabDef gTabDef_skph = {
    {
        {"skph", kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Fagstatus"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 10, 0, 0.0f, 0.0f, kCheckNone, "Varighed_dage"},
        {nullptr, kTypeUInt, 4, 1, 0x81 /* acsa */, 6, 0, 14, 1, 0.0f, 0.0f, kCheckNone, "acsa_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 18, 0, 0.0f, 9999.0f, kCheckNone, "Elevlektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 22, 0, 0.0f, 9999.0f, kCheckNone, "Lærerlektioner"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 26, 0, 0.0f, 0.0f, kCheckNone, "Antal_opgaver"},
        {nullptr, kTypeText, 9, 1, kRefNone, 8, 0, 30, 0, 0.0f, 0.0f, kCheckNone, "vfm_eksamenstermin"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 39, 1, 0.0f, 0.0f, kCheckNone, "Afregningsform"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 40, 1, 0.0f, 0.0f, kCheckJN, "Akkord"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 5, 0, 41, 0, 0.0f, 0.0f, kCheckNone, "AntalLektioner"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 45, 0, 0.0f, 0.0f, kCheckNone, "SkygFaget"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 46, 14, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "skph", 'P', 10000, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// sphp
TabDef gTabDef_sphp = {
    {
        {"sphp", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 12, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Startdato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 17, 1, 0.0f, 0.0f, kCheckDate, "Slutdato"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 21, 0, 0.0f, 0.0f, kCheckNone, "Varighed_dage"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 25, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
    },
    {1, 2, 3, 5, 6, 7, 8, 0},
    3, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 33, 8, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "sphp", 'B', 10000, 1, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// lokrotyp
TabDef gTabDef_lokrotyp = {
    {
        {"lokrotyp", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 6, 1, kRefNone, 5, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Rolletype"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 10, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 11, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
    },
    {1, 2, 4, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 27, 4, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "lokrotyp", 'T', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// lokrolle
TabDef gTabDef_lokrolle = {
    {
        {"lokrolle", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Lokalerolle"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 5, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x9F /* lokrotyp */, 6, 0, 6, 1, 0.0f, 0.0f, kCheckNone, "lokrotyp_id"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 10, 1, 0.0f, 0.0f, kCheckJN, "Check_sammenfald"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 11, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
    },
    {1, 2, 4, 5, 6, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 27, 6, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "lokrolle", 'x', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// skemrtyp
TabDef gTabDef_skemrtyp = {
    {
        {"skemrtyp", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 6, 1, kRefNone, 5, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Rolletype"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 10, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 11, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
    },
    {1, 2, 4, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 27, 4, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "skemrtyp", 'X', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// skemarol
TabDef gTabDef_skemarol = {
    {
        {"skemarol", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 6, 1, kRefNone, 5, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Rolle"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 10, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x9D /* skemrtyp */, 6, 0, 11, 1, 0.0f, 0.0f, kCheckNone, "skemrtyp_id"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 15, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 31, 1, 0.0f, 0.0f, kCheckNone, "Timetype"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 32, 1, 0.0f, 0.0f, kCheckJN, "Check_skemasammenfald"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 33, 1, 0.0f, 0.0f, kCheckJN, "Genererer_timeposter"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 34, 1, 0.0f, 0.0f, kCheckJN, "Afspadsering"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 35, 1, 0.0f, 0.0f, kCheckJN, "Vis_på_lærerskema"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 36, 0, 0.0f, 0.0f, kCheckNone, "loty_id"},
        {nullptr, kTypeUInt, 4, 1, 0xC4 /* frty */, 6, 0, 40, 0, 0.0f, 0.0f, kCheckNone, "frty_id"},
        {nullptr, kTypeText, 30, 1, kRefNone, 19, 0, 44, 0, 0.0f, 0.0f, kCheckNone, "Rolletype_tekst"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 74, 13, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "skemarol", 'z', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// bem
TabDef gTabDef_bem = {
    {
        {"bem", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 55, 1, kRefNone, 54, 0, 5, 0, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 5, 0, 60, 0, 0.0f, 0.0f, kCheckNone, "Anvendt"},
    },
    {1, 3, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 64, 4, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "bem", '-', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// aakrel
TabDef gTabDef_aakrel = {
    {
        {"aakrel", kTypeByte, 1, 1, kRefStatus, 3, 0, 0, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 1, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
    },
    {0},
    0, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    1, 9, 3, 0, 17,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "aakrel", 'O', 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// miak
TabDef gTabDef_miak = {
    {
        {"miak", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeFloat, 4, 1, kRefMinutnorm, 6, 2, 17, 1, 0.0f, 0.0f, kCheckNone, "Minutnorm"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 21, 0, 0.0f, 0.0f, kCheckNone, "neste_miak"},
    },
    {1, 3, 4, 5, 6, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 7, 0, 100,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "miak", 'i', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// minutfau
TabDef gTabDef_minutfau = {
    {
        {"minutfau", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeUInt, 4, 1, 0x98 /* udgr */, 6, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "udgr_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 17, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeFloat, 4, 1, kRefMinutnorm, 6, 2, 21, 1, 0.0f, 0.0f, kCheckNone, "Minutnorm"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 25, 0, 0.0f, 0.0f, kCheckNone, "neste_minutfau"},
    },
    {1, 3, 4, 5, 6, 7, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 29, 8, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "minutfau", 'j', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// minutud
TabDef gTabDef_minutud = {
    {
        {"minutud", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x98 /* udgr */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "udgr_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeFloat, 4, 1, kRefMinutnorm, 6, 2, 17, 1, 0.0f, 0.0f, kCheckNone, "Minutnorm"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 21, 0, 0.0f, 0.0f, kCheckNone, "neste_minutud"},
    },
    {1, 3, 4, 5, 6, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 7, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "minutud", 'q', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// planakt
TabDef gTabDef_planakt = {
    {
        {"planakt", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x98 /* udgr */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "udgr_id"},
        {nullptr, kTypeText, 13, 1, kRefNone, 12, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Aktivitet"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 21, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 22, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 26, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 30, 1, 0.0f, 0.0f, kCheckJN, "Kontrollabel"},
        {nullptr, kTypeUInt, 4, 1, 0x88 /* anom */, 6, 0, 31, 0, 0.0f, 0.0f, kCheckNone, "anom_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 35, 0, 0.0f, 0.0f, kCheckNone, "forste_mipl"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 39, 0, 0.0f, 0.0f, kCheckNone, "forste_budt"},
    },
    {1, 2, 3, 5, 6, 7, 8, 0},
    3, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 43, 10, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "planakt", 'v', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// mipl
TabDef gTabDef_mipl = {
    {
        {"mipl", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0xA6 /* planakt */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "planakt_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeFloat, 4, 1, kRefMinutnorm, 6, 2, 17, 1, 0.0f, 0.0f, kCheckNone, "Minutnorm"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 21, 0, 0.0f, 0.0f, kCheckNone, "neste_mipl"},
    },
    {1, 3, 4, 5, 6, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 7, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "mipl", 'y', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// fagfordl
TabDef gTabDef_fagfordl = {
    {
        {"fagfordl", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 5, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 13, 1, 0.0f, 0.0f, kCheckJN, "Ekstralærer"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 14, 0, 0.0f, 0.0f, kCheckNone, "Antal_retteopgaver"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 18, 1, 0.0f, 0.0f, kCheckJN, "Akkord"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 19, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 23, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 27, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeUInt, 4, 1, 0xA6 /* planakt */, 6, 0, 31, 1, 0.0f, 0.0f, kCheckNone, "planakt_id"},
        {nullptr, kTypeUInt, 4, 1, 0x98 /* udgr */, 6, 0, 35, 1, 0.0f, 0.0f, kCheckNone, "udgr_id"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 39, 0, 0.0f, 0.0f, kCheckNone, "Lektionsenheder"},
        {nullptr, kTypeFloat, 4, 1, kRefMinutnorm, 6, 2, 43, 1, 0.0f, 0.0f, kCheckNone, "Minutnorm"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 47, 0, 0.0f, 0.0f, kCheckNone, "neste_fagfordl_fag"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 51, 0, 0.0f, 0.0f, kCheckNone, "neste_fagfordl_anfo"},
    },
    {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 55, 16, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "fagfordl", 's', 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// udlplan
TabDef gTabDef_udlplan = {
    {
        {"udlplan", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 17, 0, 0.0f, 0.0f, kCheckDate, "Beregn_fra_dato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 21, 0, 0.0f, 0.0f, kCheckDate, "Beregn_til_dato"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 25, 0, 0.0f, 0.0f, kCheckNone, "Timer_efter_lekt_regel"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 29, 0, 0.0f, 0.0f, kCheckNone, "Norm"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 33, 0, 0.0f, 0.0f, kCheckNone, "Normjustering"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 37, 0, 0.0f, 0.0f, kCheckNone, "Deltidsnormjustering"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 41, 0, 0.0f, 0.0f, kCheckNone, "Overtimer_fra_forrige"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 45, 0, 0.0f, 0.0f, kCheckNone, "Undertimer_fra_forrige"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 49, 0, 0.0f, 0.0f, kCheckNone, "Normale_timer"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 53, 0, 0.0f, 0.0f, kCheckNone, "Timer_til_grænse"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 57, 0, 0.0f, 0.0f, kCheckNone, "Undertimer"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 61, 0, 0.0f, 0.0f, kCheckNone, "Overtimer_til_næste"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 65, 0, 0.0f, 0.0f, kCheckNone, "Undertimer_til_næste"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 69, 0, 0.0f, 0.0f, kCheckNone, "neste_udlplan"},
    },
    {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 73, 19, 0, 17,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "udlplan", 'C', 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// budt
TabDef gTabDef_budt = {
    {
        {"budt", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 5, 1, 0.0f, 0.0f, kCheckDate, "Startdato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Slutdato"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 13, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0xA6 /* planakt */, 6, 0, 17, 1, 0.0f, 0.0f, kCheckNone, "planakt_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 21, 0, 0.0f, 0.0f, kCheckNone, "Lærerlektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 25, 0, 0.0f, 0.0f, kCheckNone, "Lærertimer"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 29, 0, 0.0f, 0.0f, kCheckNone, "lt_undervisning"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 33, 0, 0.0f, 0.0f, kCheckNone, "lt_rettearbejde"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 37, 0, 0.0f, 0.0f, kCheckNone, "lt_eksamensarbejde"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 41, 0, 0.0f, 0.0f, kCheckNone, "lt_andet"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 45, 0, 0.0f, 0.0f, kCheckNone, "neste_budt"},
    },
    {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 49, 13, 0, 17,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "budt", 'F', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// primotal
TabDef gTabDef_primotal = {
    {
        {"primotal", kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "hontity_id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 8, 1, 0.0f, 0.0f, kCheckDate, "Dato"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 8, 2, 12, 1, 0.0f, 0.0f, kCheckNone, "Enheder"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 0},
    4, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 17, 5, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "primotal", '(', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// buftim
TabDef gTabDef_buftim = {
    {
        {"buftim", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 17, 0, 0.0f, 0.0f, kCheckNone, "Overtimer_fra_forrige"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 21, 0, 0.0f, 0.0f, kCheckNone, "Undertimer_fra_forrige"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 25, 0, 0.0f, 0.0f, kCheckNone, "Max_overtimer_til_næste"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 29, 0, 0.0f, 0.0f, kCheckNone, "Max_undertimer_til_næste"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 33, 0, 0.0f, 0.0f, kCheckNone, "neste_buftim"},
    },
    {1, 3, 4, 5, 6, 7, 8, 9, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 37, 10, 0, 17,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "buftim", 'N', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// normjust
TabDef gTabDef_normjust = {
    {
        {"normjust", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, 0x91 /* nojt */, 6, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "nojt_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Dato"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 17, 0, 0.0f, 0.0f, kCheckNone, "Timer"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 21, 0, 0.0f, 0.0f, kCheckNone, "neste_normjust"},
    },
    {1, 3, 4, 5, 6, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 7, 0, 17,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "normjust", 'Q', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// elvrel
TabDef gTabDef_elvrel = {
    {
        {"elvrel", kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "akti1_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "akti2_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 9, 3, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "elvrel", 'J', 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// elvrel2
TabDef gTabDef_elvrel2 = {
    {
        {"elvrel2", kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "akti1_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "akti2_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Startdato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Slutdato"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 0},
    4, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 17, 5, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "elvrel2", '$', 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// fagelv
TabDef gTabDef_fagelv = {
    {
        {"fagelv", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "akti1_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "akti2_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Fælles_Fag"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 13, 0, 0.0f, 0.0f, kCheckNone, "Fælles_Elever"},
    },
    {1, 2, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 17, 5, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "fagelv", '%', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ret
TabDef gTabDef_ret = {
    {
        {"ret", kTypeInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "Karvnr"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Art"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "Id"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 9, 1, 0.0f, 0.0f, kCheckJN, "Lås"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 10, 1, 0.0f, 0.0f, kCheckJN, "Budget_lås"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 11, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 0},
    5, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 12, 6, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "ret", 'V', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// pom
TabDef gTabDef_pom = {
    {
        {"pom", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 11, 1, kRefNone, 10, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Projektområde"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 15, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 16, 1, 0.0f, 0.0f, kCheckNone, "Kort_betegnelse"},
    },
    {1, 2, 4, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 32, 4, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "pom", 'W', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// bygn
TabDef gTabDef_bygn = {
    {
        {"bygn", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 11, 1, kRefNone, 10, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Bygningsnr"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 15, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 67, 0, 0.0f, 0.0f, kCheckNone, "Gade"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 118, 0, 0.0f, 0.0f, kCheckNone, "Sted"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 8, 2, 169, 0, 0.0f, 0.0f, kCheckNone, "Undervisningsareal"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 8, 2, 173, 0, 0.0f, 0.0f, kCheckNone, "Skolehjemsareal"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 177, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
    },
    {1, 2, 4, 6, 5, 7, 8, 9, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 185, 9, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "bygn", '1', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// amm
TabDef gTabDef_amm = {
    {
        {"amm", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "Modulnummer"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Startdato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 17, 1, 0.0f, 0.0f, kCheckDate, "Slutdato"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 8, 2, 21, 0, 0.0f, 0.0f, kCheckNone, "Kursistlektioner"},
    },
    {1, 2, 4, 5, 6, 7, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 7, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "amm", '2', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ins
TabDef gTabDef_ins = {
    {
        {"ins", kTypeInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "Karvnr"},
        {nullptr, kTypeText, 31, 1, kRefNone, 30, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 35, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 36, 3, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "ins", '3', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// pers
TabDef gTabDef_pers = {
    {
        {"pers", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 12, 1, kRefNone, 11, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Cpr_Nr"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Fornavn"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 67, 0, 0.0f, 0.0f, kCheckNone, "Efternavn"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 118, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 0},
    4, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 119, 5, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "pers", '!', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// mvsh
TabDef gTabDef_mvsh = {
    {
        {"mvsh", kTypeUInt, 4, 1, 0xB6 /* pers */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "pers_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 12, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Startdato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 17, 1, 0.0f, 0.0f, kCheckDate, "Slutdato"},
    },
    {1, 2, 3, 5, 6, 0},
    3, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    12, 21, 6, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "mvsh", 0xA7 /* § */, 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// akpl
TabDef gTabDef_akpl = {
    {
        {"akpl", kTypeUInt, 4, 1, 0xB6 /* pers */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "pers_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 9, 1, 0.0f, 0.0f, kCheckDate, "Startdato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Slutdato"},
    },
    {1, 2, 4, 5, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 17, 5, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "akpl", 'I', 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// frit
TabDef gTabDef_frit = {
    {
        {"frit", kTypeUInt, 4, 1, 0xB6 /* pers */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "pers_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 9, 3, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "frit", 0xA4 /* ¤ */, 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// uvfo
TabDef gTabDef_uvfo = {
    {
        {"uvfo", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 38, 1, kRefNone, 37, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Morvika_identifikation"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 42, 1, 0.0f, 0.0f, kCheckNone, "Oprettet_i_morvika"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 43, 1, 0.0f, 0.0f, kCheckDate, "Startdato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 47, 1, 0.0f, 0.0f, kCheckDate, "Slutdato"},
        {nullptr, kTypeText, 100, 1, kRefNone, 99, 0, 51, 1, 0.0f, 0.0f, kCheckNone, "Titel"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 151, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 0},
    6, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 152, 7, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "uvfo", 'H', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// unko
TabDef gTabDef_unko = {
    {
        {"unko", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x90 /* meda */, 6, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "meda_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 12, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 16, 1, 0.0f, 0.0f, kCheckJN, "Haves_Kompetence"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 17, 1, 0.0f, 0.0f, kCheckJN, "Formel"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 18, 0, 0.0f, 0.0f, kCheckNone, "Prioritet"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 19, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 27, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 8, 0},
    8, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 28, 9, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "unko", 0xA3 /* £ */, 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// alrel
TabDef gTabDef_alrel = {
    {
        {"alrel", kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x8E /* loka */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "loka_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 9, 3, 0, 17,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "alrel", '*', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// skfalokarel
TabDef gTabDef_skfalokarel = {
    {
        {"skfalokarel", kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeUInt, 4, 1, 0x8E /* loka */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "loka_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 9, 3, 0, 17,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "skfalokarel", 0xD8 /* Ø */, 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// tif
TabDef gTabDef_tif = {
    {
        {"tif", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 8, 1, 0.0f, 0.0f, kCheckDate, "Startdato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 12, 0, 0.0f, 0.0f, kCheckNone, "Slutdato"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 16, 0, 0.0f, 0.0f, kCheckNone, "Skriftlig_censurnorm"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 20, 0, 0.0f, 0.0f, kCheckNone, "Mundtlig_censurnorm"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 24, 0, 0.0f, 0.0f, kCheckNone, "Opgaveantal"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 28, 0, 0.0f, 0.0f, kCheckNone, "Opgaveminutter"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 32, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 40, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 0},
    9, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 41, 10, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "tif", 0xE6 /* æ */, 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// hjpakt
TabDef gTabDef_hjpakt = {
    {
        {"hjpakt", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 12, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 16, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 20, 1, 0.0f, 0.0f, kCheckNone, "loty_id"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 24, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 32, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 0},
    7, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 33, 8, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "hjpakt", '/', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// frty
TabDef gTabDef_frty = {
    {
        {"frty", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 3, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Fraværstype"},
        {nullptr, kTypeText, 16, 1, kRefNone, 15, 0, 7, 1, 0.0f, 0.0f, kCheckNone, "Betegnelse"},
        {nullptr, kTypeUInt, 4, 1, 0x8F /* loty */, 6, 0, 23, 0, 0.0f, 0.0f, kCheckNone, "loty_id"},
        {nullptr, kTypeText, 4, 1, kRefNone, 3, 0, 27, 0, 0.0f, 0.0f, kCheckNone, "Sls_årsagskode"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 31, 0, 0.0f, 0.0f, kCheckNone, "hontity_id"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 35, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 43, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 0},
    7, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 44, 8, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "frty", '0', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ferieopg
TabDef gTabDef_ferieopg = {
    {
        {"ferieopg", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0x90 /* meda */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "meda_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 8, 1, 0.0f, 0.0f, kCheckDate, "StartDato"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 7, 0, 12, 0, 0.0f, 0.0f, kCheckNone, "OverførtFerie"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 7, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "OptjentFerie"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 7, 0, 20, 0, 0.0f, 0.0f, kCheckNone, "OptjentFerieFridage"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 24, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 0},
    6, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 7, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "ferieopg", 0xC5 /* Å */, 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// normsystem
TabDef gTabDef_normsystem = {
    {
        {"normsystem", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 30, 1, kRefNone, 29, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 4, 0, 34, 0, 0.0f, 0.0f, kCheckNone, "Dagsnorm"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 38, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 0},
    3, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 39, 4, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "normsystem", ')', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// opgperiode
TabDef gTabDef_opgperiode = {
    {
        {"opgperiode", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0xA0 /* normsystem */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "nosy_id"},
        {nullptr, kTypeText, 30, 1, kRefNone, 29, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "KaldeNavn"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 38, 1, 0.0f, 0.0f, kCheckDate, "FraDato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 42, 1, 0.0f, 0.0f, kCheckDate, "TilDato"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 46, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 0},
    5, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 47, 6, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "opgperiode", '=', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// regperiode
TabDef gTabDef_regperiode = {
    {
        {"regperiode", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0xC7 /* opgperiode */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "opgp_id"},
        {nullptr, kTypeUInt, 4, 1, 0x90 /* meda */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "meda_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 12, 1, 0.0f, 0.0f, kCheckDate, "FraDato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 16, 1, 0.0f, 0.0f, kCheckDate, "TilDato"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 4, 0, 20, 0, 0.0f, 0.0f, kCheckNone, "Dagsnorm"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 24, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 0},
    6, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 7, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "regperiode", '?', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// arbejdstid
TabDef gTabDef_arbejdstid = {
    {
        {"arbejdstid", kTypeUInt, 4, 1, 0x90 /* meda */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "meda_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 4, 1, 0.0f, 0.0f, kCheckDate, "Dato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Minutter"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Bidrag"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 6, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Indbetalt"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 20, 0, 0.0f, 0.0f, kCheckNone, "Undervisning"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 24, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 0},
    6, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 25, 7, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "arbejdstid", '{', 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ffpg
TabDef gTabDef_ffpg = {
    {
        {"ffpg", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 55, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 59, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 63, 0, 0.0f, 0.0f, kCheckNone, "VisSkeLekt"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 64, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 65, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 66, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 0},
    7, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 67, 8, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "ffpg", '+', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ffpp
TabDef gTabDef_ffpp = {
    {
        {"ffpp", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "Id"},
        {nullptr, kTypeUInt, 4, 1, 0xBA /* ffpg */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "ffpg_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Frauge"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Tiluge"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Udfold"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 17, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 18, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 19, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 0},
    7, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 20, 8, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "ffpp", '#', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ffgrund
TabDef gTabDef_ffgrund = {
    {
        {"ffgrund", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "Id"},
        {nullptr, kTypeUInt, 4, 1, 0xBA /* ffpg */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "ffpg_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "Aktivitet"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Skolefag"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 16, 1, 0.0f, 0.0f, kCheckNone, "Medarbejder1"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 20, 1, 0.0f, 0.0f, kCheckNone, "Medarbejder2"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 24, 1, 0.0f, 0.0f, kCheckNone, "Skjult"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 25, 1, 0.0f, 0.0f, kCheckNone, "Dublet"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 26, 1, 0.0f, 0.0f, kCheckNone, "Udfoldet"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 2, 0, 27, 0, 0.0f, 0.0f, kCheckNone, "ObjType"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 31, 1, 0.0f, 0.0f, kCheckNone, "Budget"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 35, 0, 0.0f, 0.0f, kCheckNone, "LektionsBlok"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 39, 0, 0.0f, 0.0f, kCheckNone, "Timer"},
        {nullptr, kTypeInt, 4, 1, kRefNone, 6, 0, 43, 0, 0.0f, 0.0f, kCheckNone, "Lektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 47, 0, 0.0f, 0.0f, kCheckNone, "SumLektioner"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 51, 0, 0.0f, 0.0f, kCheckNone, "Minutnorm1"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 55, 0, 0.0f, 0.0f, kCheckNone, "Minutnorm2"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 59, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 60, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 61, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0},
    19, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 62, 20, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "ffgrund", 0xBD /* ½ */, 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ffpertab
TabDef gTabDef_ffpertab = {
    {
        {"ffpertab", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "Id"},
        {nullptr, kTypeUInt, 4, 1, 0xF8 /* ffgrund */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "ffgrund_id"},
        {nullptr, kTypeUInt, 4, 1, 0xBB /* ffpp */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "ffpp_id"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 12, 0, 0.0f, 0.0f, kCheckNone, "Timer"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Lektioner"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 20, 0, 0.0f, 0.0f, kCheckNone, "Opgave_antal"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 24, 0, 0.0f, 0.0f, kCheckNone, "Minutter_per_opgave"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 28, 0, 0.0f, 0.0f, kCheckNone, "Elevtid_per_elev"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 32, 0, 0.0f, 0.0f, kCheckNone, "Rettearbejd"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 36, 0, 0.0f, 0.0f, kCheckNone, "Elevtid"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 40, 0, 0.0f, 0.0f, kCheckNone, "Eksametid"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 10, 0, 44, 0, 0.0f, 0.0f, kCheckNone, "PlanStatus"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 48, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 49, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 50, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0},
    14, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 51, 15, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "ffpertab", '&', 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// fftaltab
TabDef gTabDef_fftaltab = {
    {
        {"fftaltab", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "Id"},
        {nullptr, kTypeUInt, 4, 1, 0xF8 /* ffgrund */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "ffgrund_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 10, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "PlanStatus"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "Uge"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 16, 0, 0.0f, 0.0f, kCheckNone, "Timer"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 20, 0, 0.0f, 0.0f, kCheckNone, "Lektioner"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 24, 0, 0.0f, 0.0f, kCheckNone, "ElevAntal"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 28, 0, 0.0f, 0.0f, kCheckNone, "Opgave_antal"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 32, 0, 0.0f, 0.0f, kCheckNone, "Minutter_per_opgave"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 36, 0, 0.0f, 0.0f, kCheckNone, "Elevtid_per_elev"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 40, 0, 0.0f, 0.0f, kCheckNone, "Rettearbejd"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 44, 0, 0.0f, 0.0f, kCheckNone, "Elevtid"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 48, 0, 0.0f, 0.0f, kCheckNone, "Eksametid"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 10, 0, 52, 0, 0.0f, 0.0f, kCheckNone, "RetStatus"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 10, 0, 56, 0, 0.0f, 0.0f, kCheckNone, "EksStatus"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 10, 0, 60, 0, 0.0f, 0.0f, kCheckNone, "ElevtidStatus"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 64, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 65, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 66, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0},
    18, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 67, 19, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "fftaltab", '@', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// fffagfordl
TabDef gTabDef_fffagfordl = {
    {
        {"fffagfordl", kTypeUInt, 4, 1, 0xBA /* ffpg */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "ffpg_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 4, 1, 0.0f, 0.0f, kCheckDate, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 8, 1, 0.0f, 0.0f, kCheckDate, "Tildato"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 16, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 20, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 24, 1, 0.0f, 0.0f, kCheckNone, "Elevlektioner"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 28, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 29, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 8, 0},
    8, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 30, 9, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "fffagfordl", 0xC6 /* Æ */, 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ffpgrel
TabDef gTabDef_ffpgrel = {
    {
        {"ffpgrel", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "Id"},
        {nullptr, kTypeUInt, 4, 1, 0xBA /* ffpg */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Plangruppe_id"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 16, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 17, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 18, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 0},
    6, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 19, 7, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "ffpgrel", 0xF8 /* ø */, 100, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// medaskeprior
TabDef gTabDef_medaskeprior = {
    {
        {"medaskeprior", kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "Ugedag"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "Starttid"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "Sluttid"},
        {nullptr, kTypeInt, 4, 1, kRefNone, 2, 0, 13, 1, 0.0f, 0.0f, kCheckNone, "prioritet"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 17, 0, 0.0f, 0.0f, kCheckNone, "Fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 21, 0, 0.0f, 0.0f, kCheckNone, "Tildato"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 25, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 26, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 27, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 3, 4, 5, 6, 7, 8, 0},
    9, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 28, 10, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "medaskeprior", 0xE5 /* å */, 10, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// tg
TabDef gTabDef_tg = {
    {
        {"tg", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 56, 1, 0.0f, 0.0f, kCheckDate, "tilmeldingsfradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 60, 1, 0.0f, 0.0f, kCheckDate, "tilmeldingstildato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 64, 1, 0.0f, 0.0f, kCheckDate, "fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 68, 1, 0.0f, 0.0f, kCheckDate, "tildato"},
        {nullptr, kTypeText, 2, 1, kRefNone, 1, 0, 72, 1, 0.0f, 0.0f, kCheckNone, "LoebendeOptagstring"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 74, 1, 0.0f, 0.0f, kCheckNone, "Minimum1PriLekt"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 78, 1, 0.0f, 0.0f, kCheckNone, "Minimum2PriLekt"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 82, 0, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 133, 0, 0.0f, 0.0f, kCheckNone, "UgeLektionsGruppe"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 134, 0, 0.0f, 0.0f, kCheckNone, "min_elevtal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 138, 0, 0.0f, 0.0f, kCheckNone, "max_elevtal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 142, 0, 0.0f, 0.0f, kCheckNone, "uge_antal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 146, 0, 0.0f, 0.0f, kCheckNone, "uge_deletal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 150, 0, 0.0f, 0.0f, kCheckNone, "lek_antal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 154, 0, 0.0f, 0.0f, kCheckNone, "lek_deletal"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 158, 0, 0.0f, 0.0f, kCheckNone, "Laast"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 159, 0, 0.0f, 0.0f, kCheckNone, "VokaLaast"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 160, 0, 0.0f, 0.0f, kCheckNone, "ExportLaast"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 161, 0, 0.0f, 0.0f, kCheckNone, "PlanlaegningsLaast"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 162, 0, 0.0f, 0.0f, kCheckNone, "HentLaast"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 163, 0, 0.0f, 0.0f, kCheckNone, "SkjulArkiverede"},
    },
    {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 164, 24, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "tg", '7', 10, 0, 1, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// pp
TabDef gTabDef_pp = {
    {
        {"pp", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0xF0 /* tg */, 6, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "tg_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 9, 0, 0.0f, 0.0f, kCheckNone, "ugenr"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 4, 0, 13, 0, 0.0f, 0.0f, kCheckNone, "dag"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 14, 0, 0.0f, 0.0f, kCheckNone, "lektion"},
    },
    {1, 2, 4, 5, 6, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 18, 6, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "pp", '8', 1000, 0, 1, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// la
TabDef gTabDef_la = {
    {
        {"la", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0xF0 /* tg */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "tg_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 101, 1, kRefNone, 100, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 110, 1, 0.0f, 0.0f, kCheckDate, "fradato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 114, 1, 0.0f, 0.0f, kCheckDate, "tildato"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 118, 1, 0.0f, 0.0f, kCheckNone, "Lektionsantal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 122, 0, 0.0f, 0.0f, kCheckNone, "kopi_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 126, 0, 0.0f, 0.0f, kCheckNone, "min_elevantal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 130, 0, 0.0f, 0.0f, kCheckNone, "max_elevantal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 134, 0, 0.0f, 0.0f, kCheckNone, "uge_antal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 138, 0, 0.0f, 0.0f, kCheckNone, "uge_deletal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 142, 0, 0.0f, 0.0f, kCheckNone, "lek_antal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 146, 0, 0.0f, 0.0f, kCheckNone, "lek_deletal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 150, 0, 0.0f, 0.0f, kCheckNone, "dubletnr"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 154, 0, 0.0f, 0.0f, kCheckNone, "akt_elevantal"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 158, 0, 0.0f, 0.0f, kCheckNone, "akt_resultat"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 162, 0, 0.0f, 0.0f, kCheckNone, "akt_prio_1"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 166, 0, 0.0f, 0.0f, kCheckNone, "akt_prio_2"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 170, 0, 0.0f, 0.0f, kCheckNone, "akt_prio_3"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 174, 0, 0.0f, 0.0f, kCheckNone, "onske_prio_1"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 178, 0, 0.0f, 0.0f, kCheckNone, "onske_prio_2"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 182, 0, 0.0f, 0.0f, kCheckNone, "reeltflyttet"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 186, 0, 0.0f, 0.0f, kCheckNone, "LukForNyeElever"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 187, 0, 0.0f, 0.0f, kCheckNone, "BeholdElever"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 188, 0, 0.0f, 0.0f, kCheckNone, "PladsLaas"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 189, 0, 0.0f, 0.0f, kCheckNone, "overfoer_til_la_id"},
        {nullptr, kTypeUInt, 4, 1, kRefAktiv, 4, 0, 193, 0, 0.0f, 0.0f, kCheckNone, "aktiv"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 197, 0, 0.0f, 0.0f, kCheckNone, "MorVikaStatus"},
    },
    {1, 2, 4, 5, 6, 7, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 198, 29, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "la", '9', 1000, 0, 1, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// lap
TabDef gTabDef_lap = {
    {
        {"lap", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0xF0 /* tg */, 6, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "tg_id"},
        {nullptr, kTypeUInt, 4, 1, 0xF2 /* la */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "la_id"},
        {nullptr, kTypeUInt, 4, 1, 0xF1 /* pp */, 6, 0, 12, 0, 0.0f, 0.0f, kCheckNone, "pp_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 17, 0, 0.0f, 0.0f, kCheckNone, "lengde"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 21, 0, 0.0f, 0.0f, kCheckNone, "blokering"},
    },
    {1, 2, 3, 4, 6, 0},
    4, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 22, 7, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "lap", '>', 1000, 0, 1, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// elev
TabDef gTabDef_elev = {
    {
        {"elev", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0xF0 /* tg */, 6, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "dummy_tg_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeText, 101, 1, kRefNone, 100, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "Elevnavn"},
        {nullptr, kTypeText, 12, 1, kRefNone, 11, 0, 110, 1, 0.0f, 0.0f, kCheckNone, "Cpr_Nummer"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 122, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeText, 5, 1, kRefNone, 4, 0, 127, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeText, 2, 1, kRefNone, 1, 0, 132, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeText, 71, 1, kRefNone, 70, 0, 134, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeText, 36, 1, kRefNone, 35, 0, 205, 1, 0.0f, 0.0f, kCheckNone, "Navn"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 241, 0, 0.0f, 0.0f, kCheckNone, "akt_prio_1"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 245, 0, 0.0f, 0.0f, kCheckNone, "akt_prio_2"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 249, 0, 0.0f, 0.0f, kCheckNone, "akt_prio_3"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 253, 0, 0.0f, 0.0f, kCheckNone, "onske_prio_1"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 257, 0, 0.0f, 0.0f, kCheckNone, "onske_prio_2"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 261, 0, 0.0f, 0.0f, kCheckNone, "max_onske"},
    },
    {1, 2, 4, 5, 6, 7, 8, 9, 10, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 265, 16, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "elev", '5', 1000, 0, 1, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// elti
TabDef gTabDef_elti = {
    {
        {"elti", kTypeUInt, 4, 1, 0xF4 /* elev */, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "elev_id"},
        {nullptr, kTypeUInt, 4, 1, 0xF0 /* tg */, 6, 0, 4, 1, 0.0f, 0.0f, kCheckNone, "tg_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Status"},
    },
    {1, 2, 0},
    2, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    8, 9, 3, 0, 10,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'R', "elti", '<', 1000, 1, 1, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// ev
TabDef gTabDef_ev = {
    {
        {"ev", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0xF0 /* tg */, 6, 0, 5, 1, 0.0f, 0.0f, kCheckNone, "tg_id"},
        {nullptr, kTypeUInt, 4, 1, 0xF4 /* elev */, 6, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "elev_id"},
        {nullptr, kTypeUInt, 4, 1, 0xF2 /* la */, 6, 0, 13, 1, 0.0f, 0.0f, kCheckNone, "morvika_onske_la_id"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 4, 0, 17, 0, 0.0f, 0.0f, kCheckNone, "prioritet"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 18, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_fra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 22, 1, 0.0f, 0.0f, kCheckDate, "Gyldig_til"},
        {nullptr, kTypeText, 2, 1, kRefNone, 1, 0, 26, 0, 0.0f, 0.0f, kCheckNone, "Accept"},
        {nullptr, kTypeText, 51, 1, kRefNone, 50, 0, 28, 0, 0.0f, 0.0f, kCheckNone, "VOKAAStatus"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 79, 0, 0.0f, 0.0f, kCheckNone, "konverteret_onske_la"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 83, 0, 0.0f, 0.0f, kCheckNone, "placerings_la_id"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 87, 0, 0.0f, 0.0f, kCheckNone, "MorVikaStatus"},
    },
    {1, 3, 4, 5, 6, 7, 8, 9, 10, 0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 88, 13, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "ev", '6', 10000, 0, 1, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// eb
TabDef gTabDef_eb = {
    {
        {"eb", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, 0xF0 /* tg */, 6, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "tg_id"},
        {nullptr, kTypeUInt, 4, 1, 0xF4 /* elev */, 6, 0, 8, 1, 0.0f, 0.0f, kCheckNone, "elev_id"},
        {nullptr, kTypeUInt, 4, 1, 0xF1 /* pp */, 6, 0, 12, 0, 0.0f, 0.0f, kCheckNone, "pp_id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 16, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 17, 0, 0.0f, 0.0f, kCheckNone, "lengde"},
    },
    {1, 2, 3, 4, 6, 0},
    4, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 21, 6, 0, 13,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    'E', "eb", '4', 100, 0, 1, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// The records of the event and posting files (not registered).
// ske
TabDef gSkeTabDef = {
    {
        {"ske", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeUInt, 4, 1, kRefStatus, 10, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, kRefTid, 10, 0, 8, 0, 0.0f, 0.0f, kCheckNone, "Tid"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 12, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 16, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, 0x9C /* skemarol */, 6, 0, 20, 1, 0.0f, 0.0f, kCheckNone, "skemarol_id"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 24, 0, 0.0f, 0.0f, kCheckNone, "Minutnorm"},
        {nullptr, kTypeUInt, 4, 1, 0x8E /* loka */, 6, 0, 28, 1, 0.0f, 0.0f, kCheckNone, "loka_id"},
        {nullptr, kTypeUInt, 4, 1, 0x9E /* lokrolle */, 6, 0, 32, 1, 0.0f, 0.0f, kCheckNone, "lokrolle_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 36, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 6, 0, 40, 1, 0.0f, 0.0f, kCheckNone, "bem_id"},
        {nullptr, kTypeUInt, 4, 1, 0x95 /* risy */, 6, 0, 44, 1, 0.0f, 0.0f, kCheckNone, "risy_id"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 1, 0, 48, 1, 0.0f, 0.0f, kCheckNone, "Dag"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 49, 1, 0.0f, 0.0f, kCheckNone, "Lektion"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 50, 1, 0.0f, 0.0f, kCheckNone, "Starttid"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 4, 0, 54, 1, 0.0f, 0.0f, kCheckNone, "Sluttid"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 5, 2, 58, 1, 0.0f, 0.0f, kCheckNone, "Antal_std_lektioner"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 62, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 63, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 64, 1, 0.0f, 0.0f, kCheckNone, "Konflikt"},
        {nullptr, kTypeFloat, 4, 1, kRefNone, 6, 2, 65, 0, 0.0f, 0.0f, kCheckNone, "Beregn"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 69, 0, 0.0f, 0.0f, kCheckNone, "Hvorfra"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 5, 0, 70, 1, 0.0f, 0.0f, kCheckNone, "Forste"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 74, 1, 0.0f, 0.0f, kCheckNone, "opdtid"},
        {nullptr, kTypeText, 9, 1, kRefNone, 8, 0, 82, 0, 0.0f, 0.0f, kCheckNone, "Ændret_af"},
        {nullptr, kTypeDouble, 8, 1, kRefNone, 8, 0, 91, 0, 0.0f, 0.0f, kCheckNone, "Ændret_tid"},
    },
    {0},
    1, 0, 0, 0, 0, 0, 0, 0, 2,  // iStatus, week fields, iGruppe, iTid
    4, 99, 26, 0, 0,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    0, "ske", 'S', 5000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// timoak
TabDef gTimoakTabDef = {
    {
        {"timoak", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 5, 0, 0.0f, 0.0f, kCheckNone, "PlanStatus"},
        {nullptr, kTypeUInt, 4, 1, kRefTid, 10, 0, 6, 0, 0.0f, 0.0f, kCheckNone, "Tid"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 10, 0, 0.0f, 0.0f, kCheckNone, "Type"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 11, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 15, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 19, 1, 0.0f, 0.0f, kCheckDate, "Dato"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 7, 2, 23, 1, 0.0f, 0.0f, kCheckNone, "Timer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 27, 1, 0.0f, 0.0f, kCheckDate, "Måneddag"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 28, 1, 0.0f, 0.0f, kCheckNone, "Ejer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 29, 1, 0.0f, 0.0f, kCheckNone, "Fejl"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 30, 1, 0.0f, 0.0f, kCheckNone, "Konflikt"},
    },
    {0},
    1, 0, 0, 0, 0, 0, 0, 0, 3,  // iStatus, week fields, iGruppe, iTid
    4, 31, 13, 0, 0,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    0, "timoak", 'B', 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// udplatim
TabDef gUdplatimTabDef = {
    {
        {"udplatim", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeFlag, 1, 1, kRefNone, 1, 0, 5, 0, 0.0f, 0.0f, kCheckNone, "Type"},
        {nullptr, kTypeUInt, 4, 1, 0x82 /* akti */, 6, 0, 6, 1, 0.0f, 0.0f, kCheckNone, "akti_id"},
        {nullptr, kTypeUInt, 4, 1, 0xA6 /* planakt */, 6, 0, 10, 1, 0.0f, 0.0f, kCheckNone, "planakt_id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 14, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, 0x96 /* skfa */, 6, 0, 18, 1, 0.0f, 0.0f, kCheckNone, "skfa_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 22, 1, 0.0f, 0.0f, kCheckDate, "Dato"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 7, 2, 26, 1, 0.0f, 0.0f, kCheckNone, "Timer"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 30, 1, 0.0f, 0.0f, kCheckDate, "mnddag"},
    },
    {0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 31, 10, 0, 0,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    0, "udplatim", 'H', 10000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// hontim
TabDef gHontimTabDef = {
    {
        {"hontim", kTypeUInt, 4, 1, kRefNone, 6, 0, 0, 1, 0.0f, 0.0f, kCheckNone, "id"},
        {nullptr, kTypeByte, 1, 1, kRefStatus, 3, 0, 4, 0, 0.0f, 0.0f, kCheckNone, "Status"},
        {nullptr, kTypeUInt, 4, 1, 0x8C /* hontity */, 6, 0, 5, 0, 0.0f, 0.0f, kCheckNone, "hontity_id"},
        {nullptr, kTypeUInt, 4, 1, 0x87 /* anfo */, 6, 0, 9, 1, 0.0f, 0.0f, kCheckNone, "anfo_id"},
        {nullptr, kTypeUInt, 4, 1, kRefNone, 8, 0, 13, 1, 0.0f, 0.0f, kCheckDate, "Dato"},
        {nullptr, kTypeHundredths, 4, 1, kRefNone, 7, 2, 17, 1, 0.0f, 0.0f, kCheckNone, "Enheder"},
        {nullptr, kTypeByte, 1, 1, kRefNone, 2, 0, 21, 1, 0.0f, 0.0f, kCheckDate, "mnddag"},
    },
    {0},
    1, 0, 0, 0, 0, 0, 0, 0, 0,  // iStatus, week fields, iGruppe, iTid
    4, 22, 7, 0, 0,  // NoegleLgd, RecSize, AntalFelter, SkeOffset, Farve
    0, "hontim", 'I', 1000, 0, 0, 0,  // Art, Navn, Type, BlokRecs, fStamTabel, fBehold
};

// The register row pairs this object with gTabDef_anom, so the two must stay together under one
// table name. In the definition the fields lie end to end without padding: Betegnelse starts at 24
// and is 16 bytes wide, which gives RecSize 40. Inserting a column means moving the offsets after
// it and changing RecSize, AntalFelter, the field list and, when it comes before Status, iStatus.
TabData gTabData_anom = {};
// Columns elsewhere point at hontity by code 0x8C: lektregl, beltil, omsdag, primotal and frty
// have one each, afsp has two and aftalop five, and the unregistered hontim has one too. Changing
// the code in the register row therefore means changing all those definitions as well. The two
// one-byte flags at 24 and 25 close the record at 26 bytes, and both use kCheckJN.
TabData gTabData_hontity = {};
// The float Omregningsfaktor starts at the odd offset 29, straight after the one-byte
// Lektionsantal at 28, and ends the record at 33. A C++ struct with normal alignment would not
// match this layout, so the bytes have to be copied out rather than read through a float pointer.
// Lektionsantal is limited to 0-99, and hontity_id at offset 4 carries the code of hontity.
TabData gTabData_lektregl = {};
// Five fields fill 25 bytes: 4 + 3 + 1 + 16 + 1. The field list counts from 1 while iStatus counts
// from 0, so Status is number 3 in the one and index 2 in the other; the list {1, 2, 4, 5, 0}
// leaves it out and ends at the 0. Code 0x91 is used by nojt_id in aldtil and in normjust.
TabData gTabData_nojt = {};
// Referred to by loty through code 0x8B. Its flag paragraf at offset 26 has kCheckNone, unlike the
// flags of hontity and nojt, which have kCheckJN, so the flag type by itself does not decide the
// import check. The text column of five bytes puts Status at 9 and Betegnelse at 10, and the
// record ends at 27.
TabData gTabData_eakt = {};
// The layout starts like eakt, with Status at 9 and Betegnelse at 10, but offset 26 holds a
// four-byte eakt_id instead of a flag, so a record is 30 bytes and not 27. Code 0x8F is used
// widely: aldtil, omsdag, beltil, akti, skemarol, hjpakt and frty have one such column each, afsp
// has two and aftalop has five.
TabData gTabData_loty = {};
// Two references leave this table: loty_id at 8 and nojt_id at 33. The second follows the one-byte
// Justernorm at 28 and the float Procent at 29, so it too sits on an odd offset, and the record
// ends at 37. Register order does not follow the codes: aldtil is row 6 counted from 0 while its
// code is 0x86, so a code has to be searched for and cannot serve as an index.
TabData gTabData_aldtil = {};
// The same table may be referred to twice from one record: offsets 8 and 16 both carry the code of
// hontity, and 12 and 20 both carry that of loty. A reference code thus tells which table a column
// points into, not which column it is; code that needs one of the pair must go by field number or
// name. The record ends with a float at 40, giving 44 bytes.
TabData gTabData_afsp = {};
// Here the two references come last, loty_id at 28 and hontity_id at 32, and both have mandatory
// 0, whereas the loty_id of aldtil and omsdag has mandatory 1. Whether a reference must be filled
// in is thus set for each column and does not follow from the table it points to. The float before
// them takes 24 to 27, and the record is 36 bytes.
TabData gTabData_beltil = {};
// Betegnelse comes last here, at 18, because loty_id and hontity_id lie between it and Status: 10
// + 4 + 4 = 18, and 18 + 16 gives RecSize 34. A text column of the same name therefore has a
// different offset from table to table, and has to be found through the definition. Aftalop refers
// to this table by code 0x92.
TabData gTabData_omsdag = {};
// The field list {1, 2, 4, 0} leaves out two columns: Status, and forste_opgper at 26, which also
// has kRefNone although it is a four-byte number like an id. A walk over reference codes will
// therefore not meet that column. AntalFelter is 5 all the same, because it counts the columns of
// the record and not the entries of the list. Opgper and araf refer here by 0x93.
TabData gTabData_opgkal = {};
// Status is the second column here, so iStatus is 1 and the list goes from 1 to 3. Five floats run
// from 17 to 36, the one-byte Månedsantal stands at 37, and neste_opgper takes 38 to 41, which
// gives RecSize 42. That last column is missing from the list, just as forste_opgper is in opgkal,
// and the way back to opgkal is opgkal_id at offset 5.
TabData gTabData_opgper = {};
// Eight one-byte flags stand side by side from 28 to 35, each with kCheckJN, and forste_aftalop
// follows at 36, so the record is 40 bytes. Adding a flag to the run would move forste_aftalop to
// 37 and bring RecSize to 41 and AntalFelter to 15. The field list stops at 13, leaving out that
// last column. Aftalop and ansk refer here by 0x89.
TabData gTabData_araf = {};
// The references form three blocks of five: loty from 31, hontity from 51, and lektregl, aldtil,
// afsp, beltil and omsdag from 71. The first ten have mandatory 0 and the last five mandatory 1.
// With neste_aftalop at 91 the record ends at 95. The column names in the first two blocks are
// what tell the five alike references apart, so their order must not be changed without moving the
// names too.
TabData gTabData_aftalop = {};
// Text of six bytes puts Status at 10, and the two dates then start at the odd offsets 11 and 15.
// Both have kCheckDate and a display width of 8, enough for a date written yyyymmdd. Kortnavn
// fills 19 to 34, so RecSize is 35. Meda and ansk refer to this table by code 0x83.
TabData gTabData_afme = {};
// SkeOffset 16 is the offset of anfo_id in the ske record, which has no column for meda itself;
// the way from there to meda leads through meda_id in anfo. If a column is put before offset 16 in
// ske, this number has to change with it. The record is mostly text, with three columns of 21
// bytes and one of 51, and the eight-byte opdtid at 168 brings it to 176.
TabData gTabData_meda = {};
// The six week indexes count from 0 and come in pairs: 12 and 16 are MinStartUge and MaxSlutUge,
// 13 and 17 StartUge and SlutUge, 14 and 18 StartDag and SlutDag. iGruppe 5 is Gruppe and not
// FF_Gruppe, which has the same special code at index 23. Inserting a column ahead of these shifts
// all the indexes. The list leaves the week columns out but keeps the dates, numbers 12 and 16.
TabData gTabData_anfo = {};
// Its link is anfo_id at 4, and SkeOffset 16 is again the place of anfo_id in ske, the same number
// as in anfo. Of the three date columns, the two at 21 and 25 have kCheckDate and mandatory 1,
// while the one at 29 has kCheckNone and mandatory 0, so it is handled differently on import. The
// record ends with opdtid, 33 + 8 = 41.
TabData gTabData_ansc = {};
// iTid is 3, the column Tid at offset 9, but the week indexes and iGruppe are 0 because the table
// has no such columns. Index 0 is the id here, so those zeros must not be read as column numbers.
// Gyldig_fra at 21 and Gyldig_til at 47 are far apart, with ten columns between them. The list
// leaves out Status, Tid and neste_ansk, numbers 3, 4 and 19.
TabData gTabData_ansk = {};
// The order of the field list is not the order of the record: it ends 5, 7, 6, so Minutnorm at 32
// comes before Tildato at 28. Code that goes by the list gets the columns in that order, and
// sorting the numbers would change it. Minutnorm has the special code kRefMinutnorm instead of
// kRefNone. Udgr, akti and skph refer here by 0x81.
TabData gTabData_acsa = {};
// Four four-byte numbers close the record, from 29 to 44, and the last of them, forste_minutud, is
// missing from the field list, which ends at 8. The first has a maximum of 99 and the next two
// have 999. Code 0x98 is used by akti, minutfau, minutud, planakt and fagfordl, and the table
// itself refers to acsa at offset 9.
TabData gTabData_udgr = {};
// The same kinds of week columns as in anfo are here at other places: indexes 6 and 11, 7 and 12,
// 8 and 13. Gruppe comes before Tid, so iGruppe is 3 and iTid 4, while in anfo Tid comes first.
// Shared code must therefore go through these indexes and not through fixed numbers. SkeOffset 28
// is the offset of loka_id in ske.
TabData gTabData_loka = {};
// Three columns repeat 48 times, so each takes 48 * 4 = 192 bytes: Starttid from 26, Sluttid from
// 218 and Antal_std_lektioner from 410, ending at 602. Entry n, counted from 0, lies at the
// column's offset + 4 * n; the second Sluttid is at 222. Changing one repeat count moves all that
// follows it. AntalFelter counts such a column once, hence 10.
TabData gTabData_risy = {};
// The column kaldagrel at 46 carries 0x42, the code of kaldag, and has display width 0. Unlike the
// other references from this table's neighbours, its code lies below 0x80, so a test that takes
// just codes from 0x80 up as table references would miss it. The list has every column but Status.
// Akgr and akti refer here by 0x9A.
TabData gTabData_skka = {};
// Refers to risy at 26 and to skka at 30, both with mandatory 0, while the dates at 35 and 39 have
// mandatory 1. The flag at 34 is what puts the dates on odd offsets. With the eight-byte opdtid at
// 43 the record comes to 51 bytes. Akti is the table that refers here, by code 0xB1, from a column
// with mandatory 0.
TabData gTabData_akgr = {};
// There is no id: Status is the first column, so iStatus 0 is a real index here, whereas a 0 among
// the week indexes goes with a table that has no week columns. NoegleLgd is 1, the width of that
// first column, and the field list holds nothing but its closing 0. Any loop over the list must
// accept that it is empty. The record is 1 + 1 + 4 + 4 = 10 bytes.
TabData gTabData_kdagrel = {};
// Uge is one byte repeated 53 times, the highest number of weeks WeeksInYear can return, so a
// record is 1 + 53 = 54 bytes in just two columns. Entry n, counted from 0, is the byte at 1 + n,
// and the last is at 53. As in kdagrel, Status comes first and the field list is empty. Skka
// refers here by 0x42.
TabData gTabData_kaldag = {};
// The widest record of the catalogue after risy: 53 columns in 402 bytes, and at BlokRecs 4000
// that makes 1608000 bytes of records. The field list runs to 41 and then jumps to 51 and 53, so
// columns 42 to 50 and 52 are outside it. Gruppe has index 4 and FF_Gruppe index 49, and iGruppe
// means the first. SkeOffset 12 is the offset of akti_id in ske.
TabData gTabData_akti = {};
// BlokRecs is 30000, so at 111 bytes a record one such block makes 3330000 bytes; widening a
// column costs 30000 times as much there. SkeOffset 36 is the offset of skfa_id in the ske record.
// The list ends at 13 and leaves out the two last columns, forste_minutfau and forste_fagfordl,
// which have kRefNone. Other tables refer here by 0x96.
TabData gTabData_skfa = {};
// A record is known by a pair and has no id of its own: akti_id and skfa_id fill the first eight
// bytes, and NoegleLgd is 8 to match. The pair must stay at the front, since widening or moving
// either would put other bytes within the key length. Art is 'R' here, where the tables before it
// have 'E'. The list leaves out Status and the last two columns.
TabData gTabData_skph = {};
// Unlike skph, which has the same two references, this table starts with an id, so akti_id is at
// 4, skfa_id at 8 and Status at 12, with iStatus 3. Its letter 'B' is also the letter of the
// timoak record; that one is outside the register, so a search in the register finds this table
// alone. The record ends with opdtid at 25, giving 33 bytes.
TabData gTabData_sphp = {};
// Four columns and 27 bytes: 4 + 6 + 1 + 16. The layout is the same as that of skemrtyp, column
// for column, and what sets the two apart is the letter and the code, 'T' and 0x9F here. Records
// of one could be read with the other's definition without any size check noticing, so the right
// definition has to come from the register row. Lokrolle refers here.
TabData gTabData_lokrotyp = {};
// A record is 27 bytes, the same as in lokrotyp, but laid out otherwise: Status is at 5 instead of
// 10, because the second column is a one-byte flag and not a six-byte text. An equal RecSize thus
// says nothing about equal columns. The letter is a small 'x', and skemrtyp has the capital, so
// letters must be compared with case. The ske record refers here by 0x9E.
TabData gTabData_lokrolle = {};
// The letter 'X' differs from that of lokrolle in case alone, so a comparison that ignored case
// would find lokrolle first, as it is one row earlier in the register. Skemarol refers here by
// code 0x9D. Status has index 2 and field number 3; the list {1, 2, 4, 0} goes around it.
TabData gTabData_skemrtyp = {};
// The reference to frty at offset 40 points to a table registered more than thirty rows later.
// That works because a reference is a code and not an address or a row number, so the order of the
// rows does not limit who may refer to whom. The five flags at 31 to 35 put loty_id at 36. The
// last column, at 44 with 30 bytes, is outside the field list.
TabData gTabData_skemarol = {};
// Its code 0xBD is also the letter of ffgrund, so letters and codes are two separate sets of
// numbers, and a search must know which column of the register it compares. In ske the column
// bem_id has kRefNone and not this code, so a search by reference code does not lead from there to
// here. The list is {1, 3, 0}: Status is number 2 and Anvendt number 4.
TabData gTabData_bem = {};
// Pairs an akti with an anfo, but unlike skph it has Status in front, at offset 0, so the
// references are at 1 and 5 and the record is 9 bytes. NoegleLgd 1 covers Status and not the pair,
// and the field list is empty. Code written for alrel, also 9 bytes and a pair of references,
// would read the ids from the wrong offsets here.
TabData gTabData_aakrel = {};
// Minutnorm at 17 has the special code kRefMinutnorm, as it also has in acsa, minutfau, minutud,
// mipl and fagfordl. The layout is that of minutud and mipl: owner at 5, dates at 9 and 13, the
// float at 17 and a neste column at 21, 25 bytes in all. What differs is the owner, here akti.
// Akti has the matching forste_miak outside its field list too.
TabData gTabData_miak = {};
// Two references, to skfa at 5 and to udgr at 9, where miak, minutud and mipl have one. The four
// extra bytes move the dates to 13 and 17, Minutnorm to 21 and neste_minutfau to 25, so a record
// is 29 bytes and not 25. Code shared among these tables has to take the offset of Minutnorm from
// the definition.
TabData gTabData_minutfau = {};
// Belongs to udgr through udgr_id at 5. The neste column is number 7 and is left out of the list
// {1, 3, 4, 5, 6, 0}, together with Status as number 2. In udgr the column forste_minutud is left
// out likewise. Since both have kRefNone, anyone who renumbers records must handle them by name,
// because a walk over the reference codes passes them by.
TabData gTabData_minutud = {};
// The text column comes third, after udgr_id, so Status stands at 21 with iStatus 3 and not 2 as
// in akti, which has a 13-byte text in second place. The list leaves out 4, 9 and 10: Status and
// the two forste columns. Mipl, fagfordl and budt refer here by 0xA6, and so does the unregistered
// udplatim.
TabData gTabData_planakt = {};
// Has the same seven columns as miak, with planakt_id instead of akti_id at offset 5. Its code
// 0xA7 is also the letter of mvsh, another case where the first and the last column of the
// register use the same number for different tables. Looking up 0xA7 as a code gives mipl and as a
// letter gives mvsh.
TabData gTabData_mipl = {};
// Two columns, neste_fagfordl_fag at 47 and neste_fagfordl_anfo at 51, close the record, where the
// other tables with a neste column have one. Both are outside the field list, which ends at 14.
// The five references lie side by side from 19 to 38: anfo, akti, skfa, planakt and udgr. All five
// have mandatory 1. The record is 55 bytes.
TabData gTabData_fagfordl = {};
// After the four dates from 9 to 24 come eleven floats of four bytes, from 25 to 68, each shown
// with width 5 and two decimals, and then neste_udlplan at 69. That gives 73 bytes and 19 columns.
// The offset of float n, counted from 0, is 25 + 4 * n, so Norm, the second, is at 29. The list
// leaves out Status and the last column.
TabData gTabData_udlplan = {};
// Refers both to akti at 13 and to planakt at 17, and both columns have mandatory 1; akti and
// planakt each have a forste_budt column. The six numbers from 21 to 44 are whole numbers of type
// kTypeUInt, not floats as in udlplan, and are shown without decimals. With neste_budt at 45 the
// record is 49 bytes, and the list stops at 12.
TabData gTabData_budt = {};
// Enheder is of type kTypeHundredths: four bytes, shown with two decimals, where the neighbouring
// tables use floats for such amounts. Status comes last, at 16, so iStatus is 4 and the list {1,
// 2, 3, 4, 0} has no gap. The first column is hontity_id and no id, though NoegleLgd is 4 as for a
// single id. The code 0xC6 is also the letter of fffagfordl.
TabData gTabData_primotal = {};
// Four floats at 17, 21, 25 and 29 follow the dates, and neste_buftim at 33 ends the record at 37.
// Ten columns, of which the list leaves out number 2, Status, and number 10. The column names
// Overtimer_fra_forrige and Undertimer_fra_forrige also occur in udlplan, at offsets 41 and 45, so
// a column name is tied to an offset just within its own table.
TabData gTabData_buftim = {};
// Carries one date, Dato at 13, where miak and its like have two, and instead has a second
// reference, nojt_id at 9 beside anfo_id at 5. The size comes out as 25 bytes all the same, with
// the float at 17 and the neste column at 21. Reading it with the definition of miak would fit in
// length and take nojt_id for a date.
TabData gTabData_normjust = {};
// Both key columns refer to the same table, akti, by 0x82, so their position is what tells them
// apart: akti1_id at 0 and akti2_id at 4. NoegleLgd 8 covers the two, and the pair (5, 9) has
// other key bytes than (9, 5). Code that treats the relation as mutual has to look for both
// orders. Status at 8 makes the record 9 bytes.
TabData gTabData_elvrel = {};
// Extends the layout of elvrel with Startdato at 8 and Slutdato at 12, which moves Status from 8
// to 16 and iStatus from 2 to 4. The dates have kCheckNone, whereas most date columns of width 8
// in the catalogue have kCheckDate. NoegleLgd stays 8, so the dates are outside the key length:
// two periods for one pair have equal key bytes.
TabData gTabData_elvrel2 = {};
// The two key columns have the same names as in elvrel but kRefNone instead of the code of akti,
// so following reference codes does not lead from here to akti. The key is still the first eight
// bytes. The two counters at 9 and 13 stand after Status and are outside the field list {1, 2, 0},
// and they bring the record to 17 bytes.
TabData gTabData_fagelv = {};
// Karvnr is of type kTypeInt, a signed number, where the ids of most tables are kTypeUInt; ins has
// a first column of the same name and type. The Id at offset 5 has kRefNone, so the definition
// alone does not say which table it belongs to. Status is last, at 11, and the list runs from 1 to
// 5 without a gap.
TabData gTabData_ret = {};
// The text of 11 bytes has display width 10 and the one of 16 has 15, so the stored width is one
// more than the shown width; a longer code needs both numbers raised, together with the offsets
// behind it. Status at 15 and Betegnelse at 16 follow, and the record is 32 bytes. Akti refers
// here by 0xB2 from a column with mandatory 0.
TabData gTabData_pom = {};
// The field list runs 4, 6, 5, 7, so Sted at 118 comes before Gade at 67, although the record has
// them the other way round. Like that of acsa, this list is an order of its own and must not be
// sorted. Three texts of 51 bytes follow each other from 16, and the two floats and opdtid bring
// the record to 185. Loka refers here by 0xB3.
TabData gTabData_bygn = {};
// Belongs to akti through akti_id at 4. The dates at 13 and 17 have kCheckDate and mandatory 1,
// while the number at 9 and the float at 21 have mandatory 0. Modulnummer stands between Status
// and the dates, and so they start at 13 and not at 9 as in akpl. The record ends at 25.
TabData gTabData_amm = {};
// Three columns: the signed Karvnr at 0, a text of 31 bytes at 4 and Status at 35, together 36
// bytes. The text has mandatory 0 and the number mandatory 1, so a record may lack the name but
// not the number. The code 0xB5 does not occur in any field definition, and the Karvnr in ret has
// kRefNone, so no reference code joins the two tables.
TabData gTabData_ins = {};
// Three tables refer here by 0xB6: mvsh, akpl and frit, each from its first column, which is part
// of the key length there. Renumbering a record here thus changes keys in those tables and not
// just ordinary columns. The three texts have mandatory 0 and only the id has mandatory 1. With 12
// + 51 + 51 bytes of text the record comes to 119.
TabData gTabData_pers = {};
// The key has three parts, pers_id, akti_id and skfa_id, so NoegleLgd is 12, the longest in the
// catalogue, and a buffer for key bytes needs at least that. Status at 12 follows the key
// directly. The letter is 0xA7, above 0x7F, so it has to be held as an unsigned byte: as a signed
// char it would be negative and not equal to the number in the register.
TabData gTabData_mvsh = {};
// Like mvsh without skfa_id: the key is 8 bytes, Status is at 8, and the dates are at 9 and 13,
// which gives 17 bytes. Elvrel2 also has 17 bytes and a key of 8 but keeps its dates before
// Status, at 8 and 12. The letter 'I' is shared with the hontim record, which has no row in the
// register.
TabData gTabData_akpl = {};
// Nothing but the pair and Status: pers_id at 0, skfa_id at 4 and Status at 8, with NoegleLgd 8.
// Its letter 0xA4 is also the code of minutfau, so 0xA4 means this table in the first column of
// the register and minutfau in the last. The list {1, 2, 0} holds the two key columns.
TabData gTabData_frit = {};
// Status comes last, at 151, after a text of 100 bytes at 51, so iStatus is 6 and the list goes
// from 1 to 6 unbroken. Akti refers here by 0xBE from uvfo_id, which is number 51 there and one of
// the two columns its list takes up after the jump from 41. The letter 'H' is shared with the
// udplatim record, which is not registered.
TabData gTabData_uvfo = {};
// Refers to meda at 4 with mandatory 0 and to skfa at 8 with mandatory 1, so a record without a
// meda is allowed for by the definition and code that follows meda_id should expect that.
// Prioritet is one byte at 18, so the eight-byte opdtid starts at the odd offset 19. Status closes
// the record at 27, giving 28 bytes and iStatus 8.
TabData gTabData_unko = {};
// A pure relation between akti and loka: both ids lie within the key length of 8, and Status is
// the ninth byte. As the key covers both columns, one akti may appear with many loka and the other
// way round without equal keys. It has the same layout as frit and skfalokarel, which differ from
// it in the tables referred to.
TabData gTabData_alrel = {};
// The name has 11 characters, more than most, and the register compares nothing itself, so the
// text in the row, in Navn and on the first field must be kept alike by hand. Its code 0xFF is the
// highest one-byte value; stored in a signed char it would become -1 and no longer match. The
// layout is 4 + 4 + 1 bytes, as in alrel.
TabData gTabData_skfalokarel = {};
// Startdato at 8 has kCheckDate and mandatory 1, but Slutdato at 12 has kCheckNone and mandatory
// 0, so the two ends of the period do not have the same demands: a record may come without an end.
// The four floats from 16 to 31 are optional as well. After them come opdtid at 32 and Status at
// 40, so iStatus is 9.
TabData gTabData_tif = {};
// Joins anfo at 4, akti at 8 and loty at 20, all with mandatory 1, for a period given by the dates
// at 12 and 16. Although it ties tables together as the relations do, it has an id of its own, Art
// 'E' and NoegleLgd 4, so the same anfo and akti may occur in several records with different keys.
TabData gTabData_hjpakt = {};
// Skemarol refers here by 0xC4, while this table refers on to loty at 23 and hontity at 31, both
// with mandatory 0. The text of three bytes is followed directly by Betegnelse at 7, since Status
// stands last, at 43. In omsdag, which has the same two references, Status comes between the two
// texts, so the offsets of the two tables cannot be exchanged.
TabData gTabData_frty = {};
// The letter and the code are the same number, 0xC5. It is a coincidence of this row and no rule:
// anom has the letter 'a' and the code 0x88. The three amounts from 12 to 23 are kTypeHundredths
// with display decimals 0, while primotal shows the same type with 2, so the type does not settle
// how many decimals are shown.
TabData gTabData_ferieopg = {};
// Opgperiode refers here by 0xA0, though its column is named nosy_id, so the target of a reference
// must be taken from the code and not from the column name. The text of 30 bytes at 4 puts the
// four-byte Dagsnorm at 34 and Status at 38. Four columns make 39 bytes, and the list {1, 2, 3, 0}
// takes all but Status.
TabData gTabData_normsystem = {};
// The middle table of three: nosy_id at 4 points to normsystem, and regperiode points here by
// 0xC7. A record cannot be removed without thinking of both. The text at 8 is 30 bytes, which puts
// the dates at 38 and 42 and Status at 46. Names are near each other: opgper is another table,
// with the code 0x94.
TabData gTabData_opgperiode = {};
// Refers to opgperiode at 4 and to meda at 8, both with mandatory 1, and has its own dates at 12
// and 16, separate from those in opgperiode. Dagsnorm is kTypeHundredths, as in normsystem, but at
// 20 instead of 34. The record is 25 bytes with Status last, so iStatus is 6.
TabData gTabData_regperiode = {};
// There is no id; the record starts with meda_id, and Dato follows at 4. The amount at 16 is
// kTypeHundredths, while the numbers at 8, 12 and 20 are kTypeUInt, so of the four just that one
// has to be scaled by 100 when it is read. Six four-byte columns and Status make 25 bytes, the
// same size as regperiode with other contents.
TabData gTabData_arbejdstid = {};
// Four tables refer here by 0xBA: ffpp, ffgrund, fffagfordl and ffpgrel. The record has one-byte
// columns at 63 to 66, the last three being Ejer, Fejl and Status. The list {1, 2, 3, 4, 5, 6, 0}
// stops before Fejl, so two columns are left out at the end and AntalFelter 8 exceeds the entries
// by two.
TabData gTabData_ffpg = {};
// Frauge at 8 and Tiluge at 12 have display width 6 and no date check, unlike the dates at 55 and
// 59 in ffpg, which have width 8 and kCheckDate. Six digits are what a week written yyyyww takes.
// The record is 20 bytes with Status at 19. Ffpertab refers here by 0xBB, and the list again stops
// before Fejl.
TabData gTabData_ffpp = {};
// Anfo is referred to twice, by Medarbejder1 at 16 and Medarbejder2 at 20, and Minutnorm1 and
// Minutnorm2 at 51 and 55 come in the same pair of numbers. Lektioner at 43 is a signed kTypeInt,
// while SumLektioner at 47 is unsigned, so a negative value fits in the first and not in the
// second. The letter is 0xBD, which as a code belongs to bem.
TabData gTabData_ffgrund = {};
// Refers to ffgrund at 4 and to ffpp at 8, which both refer to ffpg in turn; the definition does
// not express that the two should lead to the same ffpg record. The numbers run in four-byte steps
// from 12 to 47, so the tenth column, Elevtid, lies at 36. Three single bytes follow, and Status
// at 50 gives RecSize 51.
TabData gTabData_ffpertab = {};
// Resembles ffpertab but has PlanStatus already at 8 and a column Uge at 12 where the other has
// ffpp_id and then Timer. Timer is therefore at 16 here and at 12 there, and copying between the
// two has to go column by column. Three more status columns stand at 52, 56 and 60 before Ejer.
// Status is last, at 66, with iStatus 18.
TabData gTabData_fftaltab = {};
// The first column is ffpg_id and no id of its own, so several records may begin with the same
// four bytes that NoegleLgd 4 covers. The dates come next, at 4 and 8, ahead of anfo, akti and
// skfa, an order unlike fagfordl, where an id and Status come first. The letter is 0xC6, the
// number that primotal has as its code.
TabData gTabData_fffagfordl = {};
// Refers to ffpg at 4, akti at 8 and anfo at 12; the first of them is named Plangruppe_id, and the
// code 0xBA is what shows its target. The letter 0xF8 is the code of ffgrund, so the two columns
// of the register must not be mixed up. Three single bytes from 16 end the record at 19, and the
// list leaves out Fejl and Status.
TabData gTabData_ffpgrel = {};
// Ugedag is a single byte at 4, and so the four-byte columns after it lie on the odd offsets 5, 9,
// 13, 17 and 21. The signed kTypeInt at 13 allows negative values for prioritet, while ev keeps a
// column of that name in an unsigned-looking kTypeByte. The dates have kCheckNone and mandatory 0,
// so a record may come without them.
TabData gTabData_medaskeprior = {};
// Two columns are called Navn, number 3 at offset 5 and number 11 at 82, so a search by name finds
// the first and the second must be reached by number. Of the three values after BlokRecs the
// middle one is 1 here and in the seven tables that follow, and 0 in the tables before. All seven
// refer to this table by 0xF0. Six one-byte flags end the record at 164.
TabData gTabData_tg = {};
// Gives a place in time by ugenr at 9, dag at 13 and lektion at 14; because dag is one byte, the
// offsets go 9, 13, 14 and the record ends at 18. The tg_id at 4 has mandatory 0, whereas in la it
// has mandatory 1. Lap and eb refer here by 0xF1, and in both that column is optional too.
TabData gTabData_pp = {};
// The list {1, 2, 4, 5, 6, 7, 0} holds six of 29 columns, so most of the record, from offset 122
// on, is outside it. The column overfoer_til_la_id has kRefNone although its name contains la, so
// references within the table are not found by code. Aktiv at 193 has the special code kRefAktiv.
// Lap and ev refer here by 0xF2.
TabData gTabData_la = {};
// Connects la at 8 with pp at 12, and both of those refer to tg as this table does at 4. The la_id
// has mandatory 1 and the other two mandatory 0, so a record without a pp must be expected. Status
// is the fifth column, at 16, with iStatus 4, and the list goes 4, 6, leaving out Status and also
// blokering as number 7.
TabData gTabData_lap = {};
// Five columns, numbers 6 to 10, are all named Navn although their widths differ: 5, 5, 2, 71 and
// 36 bytes from offset 122. A search by name stops at the first, so the others must be reached by
// number or offset. Six four-byte numbers from 241 follow outside the list, and the record ends at
// 265. The tg reference is called dummy_tg_id and has mandatory 0.
TabData gTabData_elev = {};
// The pair elev_id and tg_id is the key, 8 bytes, with Status as the ninth. The three values after
// BlokRecs are 1, 1, 0, while the other tables of the tg group have 0, 1, 0, so a change made for
// the whole group has to treat this row by itself. The code is 0xF7 although the row comes before
// ev with 0xF5, so the codes are not ascending even here.
TabData gTabData_elti = {};
// Three columns mean a la record, but just the one at 13 carries the code 0xF2; those at 79 and 83
// have kRefNone and are also outside the list, which ends at 10. Whoever renumbers or removes la
// records must treat these two by hand. The two-byte text at 26 and the text of 51 at 28 lead up
// to them, and the last flag at 87 gives 88 bytes.
TabData gTabData_ev = {};
// The layout follows lap with elev_id instead of la_id at 8: tg_id at 4, pp_id at 12, Status at 16
// and lengde at 17. It lacks the closing flag of lap, so a record is 21 bytes and not 22. This is
// the last registered table, and a new one goes after it, before the closing row, with
// kAntalTabeller raised by one.
TabData gTabData_eb = {};

// Each row ties a letter, a name, the definition, the data object and the code that field
// definitions use as a reference. Letter and name repeat what the definition holds and must be
// changed in both places. Rows are ordered by neither letter nor code, so a lookup has to search.
// The extra element is the closing row of zeros and null pointers, which lets a loop stop without
// the count but must not be followed as a table.
TabReg gTabRegister[kAntalTabeller + 1] = {
    {'a', "anom", &gTabDef_anom, &gTabData_anom, 0x88},
    {'h', "hontity", &gTabDef_hontity, &gTabData_hontity, 0x8C},
    {'l', "lektregl", &gTabDef_lektregl, &gTabData_lektregl, 0x8D},
    {'n', "nojt", &gTabDef_nojt, &gTabData_nojt, 0x91},
    {'e', "eakt", &gTabDef_eakt, &gTabData_eakt, 0x8B},
    {'o', "loty", &gTabDef_loty, &gTabData_loty, 0x8F},
    {'d', "aldtil", &gTabDef_aldtil, &gTabData_aldtil, 0x86},
    {'f', "afsp", &gTabDef_afsp, &gTabData_afsp, 0x84},
    {'b', "beltil", &gTabDef_beltil, &gTabData_beltil, 0x8A},
    {'m', "omsdag", &gTabDef_omsdag, &gTabData_omsdag, 0x92},
    {'p', "opgkal", &gTabDef_opgkal, &gTabData_opgkal, 0x93},
    {'g', "opgper", &gTabDef_opgper, &gTabData_opgper, 0x94},
    {'r', "araf", &gTabDef_araf, &gTabData_araf, 0x89},
    {'t', "aftalop", &gTabDef_aftalop, &gTabData_aftalop, 0x85},
    {'A', "afme", &gTabDef_afme, &gTabData_afme, 0x83},
    {'E', "meda", &gTabDef_meda, &gTabData_meda, 0x90},
    {'M', "anfo", &gTabDef_anfo, &gTabData_anfo, 0x87},
    {'Y', "ansc", &gTabDef_ansc, &gTabData_ansc, 0xAF},
    {'Z', "ansk", &gTabDef_ansk, &gTabData_ansk, 0xA1},
    {'c', "acsa", &gTabDef_acsa, &gTabData_acsa, 0x81},
    {'u', "udgr", &gTabDef_udgr, &gTabData_udgr, 0x98},
    {'L', "loka", &gTabDef_loka, &gTabData_loka, 0x8E},
    {'R', "risy", &gTabDef_risy, &gTabData_risy, 0x95},
    {'k', "skka", &gTabDef_skka, &gTabData_skka, 0x9A},
    {'w', "akgr", &gTabDef_akgr, &gTabData_akgr, 0xB1},
    {'D', "kdagrel", &gTabDef_kdagrel, &gTabData_kdagrel, 0x43},
    {'G', "kaldag", &gTabDef_kaldag, &gTabData_kaldag, 0x42},
    {'K', "akti", &gTabDef_akti, &gTabData_akti, 0x82},
    {'U', "skfa", &gTabDef_skfa, &gTabData_skfa, 0x96},
    {'P', "skph", &gTabDef_skph, &gTabData_skph, 0x9B},
    {'B', "sphp", &gTabDef_sphp, &gTabData_sphp, 0xBC},
    {'T', "lokrotyp", &gTabDef_lokrotyp, &gTabData_lokrotyp, 0x9F},
    {'x', "lokrolle", &gTabDef_lokrolle, &gTabData_lokrolle, 0x9E},
    {'X', "skemrtyp", &gTabDef_skemrtyp, &gTabData_skemrtyp, 0x9D},
    {'z', "skemarol", &gTabDef_skemarol, &gTabData_skemarol, 0x9C},
    {'-', "bem", &gTabDef_bem, &gTabData_bem, 0xBD},
    {'O', "aakrel", &gTabDef_aakrel, &gTabData_aakrel, 0xA2},
    {'i', "miak", &gTabDef_miak, &gTabData_miak, 0xA3},
    {'j', "minutfau", &gTabDef_minutfau, &gTabData_minutfau, 0xA4},
    {'q', "minutud", &gTabDef_minutud, &gTabData_minutud, 0xA5},
    {'v', "planakt", &gTabDef_planakt, &gTabData_planakt, 0xA6},
    {'y', "mipl", &gTabDef_mipl, &gTabData_mipl, 0xA7},
    {'s', "fagfordl", &gTabDef_fagfordl, &gTabData_fagfordl, 0xA8},
    {'C', "udlplan", &gTabDef_udlplan, &gTabData_udlplan, 0xA9},
    {'F', "budt", &gTabDef_budt, &gTabData_budt, 0xAA},
    {'(', "primotal", &gTabDef_primotal, &gTabData_primotal, 0xC6},
    {'N', "buftim", &gTabDef_buftim, &gTabData_buftim, 0xAC},
    {'Q', "normjust", &gTabDef_normjust, &gTabData_normjust, 0xAD},
    {'J', "elvrel", &gTabDef_elvrel, &gTabData_elvrel, 0xAE},
    {'$', "elvrel2", &gTabDef_elvrel2, &gTabData_elvrel2, 0xC1},
    {'%', "fagelv", &gTabDef_fagelv, &gTabData_fagelv, 0xBF},
    {'V', "ret", &gTabDef_ret, &gTabData_ret, 0xB0},
    {'W', "pom", &gTabDef_pom, &gTabData_pom, 0xB2},
    {'1', "bygn", &gTabDef_bygn, &gTabData_bygn, 0xB3},
    {'2', "amm", &gTabDef_amm, &gTabData_amm, 0xB4},
    {'3', "ins", &gTabDef_ins, &gTabData_ins, 0xB5},
    {'!', "pers", &gTabDef_pers, &gTabData_pers, 0xB6},
    {0xA7 /* § */, "mvsh", &gTabDef_mvsh, &gTabData_mvsh, 0xB7},
    {'I', "akpl", &gTabDef_akpl, &gTabData_akpl, 0xB8},
    {0xA4 /* ¤ */, "frit", &gTabDef_frit, &gTabData_frit, 0xB9},
    {'H', "uvfo", &gTabDef_uvfo, &gTabData_uvfo, 0xBE},
    {0xA3 /* £ */, "unko", &gTabDef_unko, &gTabData_unko, 0xC0},
    {'*', "alrel", &gTabDef_alrel, &gTabData_alrel, 0xC2},
    {0xD8 /* Ø */, "skfalokarel", &gTabDef_skfalokarel, &gTabData_skfalokarel, 0xFF},
    {0xE6 /* æ */, "tif", &gTabDef_tif, &gTabData_tif, 0xFC},
    {'/', "hjpakt", &gTabDef_hjpakt, &gTabData_hjpakt, 0xC3},
    {'0', "frty", &gTabDef_frty, &gTabData_frty, 0xC4},
    {0xC5 /* Å */, "ferieopg", &gTabDef_ferieopg, &gTabData_ferieopg, 0xC5},
    {')', "normsystem", &gTabDef_normsystem, &gTabData_normsystem, 0xA0},
    {'=', "opgperiode", &gTabDef_opgperiode, &gTabData_opgperiode, 0xC7},
    {'?', "regperiode", &gTabDef_regperiode, &gTabData_regperiode, 0xC8},
    {'{', "arbejdstid", &gTabDef_arbejdstid, &gTabData_arbejdstid, 0xC9},
    {'+', "ffpg", &gTabDef_ffpg, &gTabData_ffpg, 0xBA},
    {'#', "ffpp", &gTabDef_ffpp, &gTabData_ffpp, 0xBB},
    {0xBD /* ½ */, "ffgrund", &gTabDef_ffgrund, &gTabData_ffgrund, 0xF8},
    {'&', "ffpertab", &gTabDef_ffpertab, &gTabData_ffpertab, 0xF9},
    {'@', "fftaltab", &gTabDef_fftaltab, &gTabData_fftaltab, 0xFA},
    {0xC6 /* Æ */, "fffagfordl", &gTabDef_fffagfordl, &gTabData_fffagfordl, 0xFB},
    {0xF8 /* ø */, "ffpgrel", &gTabDef_ffpgrel, &gTabData_ffpgrel, 0xFD},
    {0xE5 /* å */, "medaskeprior", &gTabDef_medaskeprior, &gTabData_medaskeprior, 0xFE},
    {'7', "tg", &gTabDef_tg, &gTabData_tg, 0xF0},
    {'8', "pp", &gTabDef_pp, &gTabData_pp, 0xF1},
    {'9', "la", &gTabDef_la, &gTabData_la, 0xF2},
    {'>', "lap", &gTabDef_lap, &gTabData_lap, 0xF3},
    {'5', "elev", &gTabDef_elev, &gTabData_elev, 0xF4},
    {'<', "elti", &gTabDef_elti, &gTabData_elti, 0xF7},
    {'6', "ev", &gTabDef_ev, &gTabData_ev, 0xF5},
    {'4', "eb", &gTabDef_eb, &gTabData_eb, 0xF6},
    {0, nullptr, nullptr, nullptr, 0},
};
// clang-format on
