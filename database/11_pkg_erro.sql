-- ORBEX.PKG_ERRO.MENSAGEM_ERRO: turns a raw server error into a message for the user.
-- Constraint violations get a Portuguese explanation (the raw text stays available to
-- support); any other text passes through unchanged.
CREATE FUNCTION pkg_erro.mensagem_erro(p_erro text) RETURNS varchar2
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m text[];
  msg text := coalesce(p_erro, '');
BEGIN
  m := regexp_match(msg, 'duplicate key value violates unique constraint "([^"]+)"');
  IF m IS NOT NULL THEN
    RETURN 'Registro já cadastrado. Não é permitido gravar valores repetidos'
           || ' (restrição ' || upper(m[1]) || ').';
  END IF;
  m := regexp_match(msg, 'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
  IF m IS NOT NULL THEN
    RETURN 'Registro não pode ser alterado ou excluído: existem registros dependentes em '
           || upper(m[3]) || ' (restrição ' || upper(m[2]) || ').';
  END IF;
  m := regexp_match(msg, 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
  IF m IS NOT NULL THEN
    RETURN 'Registro relacionado não encontrado em ' || upper(m[1])
           || ' (restrição ' || upper(m[2]) || ').';
  END IF;
  m := regexp_match(msg, 'null value in column "([^"]+)" (?:of relation "([^"]+)" )?violates not-null constraint');
  IF m IS NOT NULL THEN
    RETURN 'O campo ' || upper(m[1]) || ' é obrigatório'
           || coalesce(' em ' || upper(m[2]), '') || '.';
  END IF;
  m := regexp_match(msg, 'violates check constraint "([^"]+)"');
  IF m IS NOT NULL THEN
    RETURN 'Valor inválido: a regra ' || upper(m[1]) || ' não foi atendida.';
  END IF;
  RETURN msg;
END $$;
