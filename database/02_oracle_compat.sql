-- NVL for the column types of the suite. orafce's NVL(anyelement, anyelement) meets the
-- implicit casts of VARCHAR2 and DATE and leaves calls such as NVL(col, 'N') ambiguous on
-- PostgreSQL; exact overloads settle them the way the original server reads them.
CREATE FUNCTION oracle.nvl(varchar2, varchar2) RETURNS varchar2
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;
CREATE FUNCTION oracle.nvl(oracle.date, oracle.date) RETURNS oracle.date
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;
CREATE FUNCTION oracle.nvl(timestamp, timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;
CREATE FUNCTION oracle.nvl(numeric, numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;
-- A bound value of unknown type (a text, or a Null) meets a number: NVL(:CODIGO, 0). The
-- server then settles on its preferred number type, as the original reads a number.
CREATE FUNCTION oracle.nvl(double precision, integer) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$;

-- '||' ignores a Null operand, as on the original server: 'UPF/RS - ' || NULL is
-- 'UPF/RS - ', and only Null || Null is Null. Schema oracle comes before pg_catalog in the
-- search path, so these take the place of the built-in text operators in every statement.
CREATE FUNCTION oracle.concatena(text, text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(pg_catalog.textcat($1, $2), $1, $2) $$;
CREATE FUNCTION oracle.concatena(anynonarray, text) RETURNS text
  LANGUAGE sql STABLE AS $$ SELECT coalesce(pg_catalog.textcat($1::text, $2), $1::text, $2) $$;
CREATE FUNCTION oracle.concatena(text, anynonarray) RETURNS text
  LANGUAGE sql STABLE AS $$ SELECT coalesce(pg_catalog.textcat($1, $2::text), $1, $2::text) $$;
CREATE OPERATOR oracle.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = oracle.concatena);
CREATE OPERATOR oracle.|| (LEFTARG = anynonarray, RIGHTARG = text, FUNCTION = oracle.concatena);
CREATE OPERATOR oracle.|| (LEFTARG = text, RIGHTARG = anynonarray, FUNCTION = oracle.concatena);

-- DECODE of a COUNT (bigint) against a literal (integer): the original server converts
-- them, orafce's polymorphic forms need one type. Null matches Null, as there.
-- The results are of a common type (text for two literals), and never count as exact
-- matches, so calls over other types keep orafce's forms.
CREATE FUNCTION oracle.decode(bigint, integer, anycompatible, anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN $1 IS NOT DISTINCT FROM $2 THEN $3 ELSE $4 END $$;
