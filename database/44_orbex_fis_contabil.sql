-- Schema ORBEX_FIS, accounting side: tax types, accounting histories, the chart of
-- accounts, branches and accounting parameters.
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;  -- package ORBEX_FIS.PKG_CONTA_CONTABIL

-- ENTRADA 1 for taxes of entry notes. Codes 1 to 4 are the note's own taxes (ICMS, IPI,
-- PIS, COFINS), which the withholdings may not use.
CREATE TABLE IF NOT EXISTS orbex_fis.tipo_imposto (
  codigo_tipo_imposto numeric PRIMARY KEY
);
ALTER TABLE orbex_fis.tipo_imposto
  ADD COLUMN IF NOT EXISTS descricao varchar2(100),
  ADD COLUMN IF NOT EXISTS entrada   numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS orbex_fis.historico (
  id_historico numeric PRIMARY KEY
);
ALTER TABLE orbex_fis.historico
  ADD COLUMN IF NOT EXISTS codigo_historico numeric,
  ADD COLUMN IF NOT EXISTS descricao        varchar2(200);

-- Chart of accounts: CONTA is the account's reduced number, CLASSIFICACAO its position in
-- the tree ("1.1.02.001"), CODIGO_CONTA_PAI the account above it.
CREATE TABLE IF NOT EXISTS orbex_fis.conta_contabil (
  codigo_conta_contabil numeric PRIMARY KEY
);
ALTER TABLE orbex_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS conta            numeric,
  ADD COLUMN IF NOT EXISTS descricao        varchar2(100),
  ADD COLUMN IF NOT EXISTS classificacao    varchar2(30),
  ADD COLUMN IF NOT EXISTS codigo_empresa   numeric,
  ADD COLUMN IF NOT EXISTS codigo_conta_pai numeric,
  ADD COLUMN IF NOT EXISTS ativa            numeric(1) DEFAULT 1;

-- 1 when other accounts hang below the account, 0 for a leaf.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_conta numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM orbex_fis.conta_contabil f
                            WHERE f.codigo_conta_pai = p_conta)
              THEN 1 ELSE 0 END::numeric
$$;

-- Branches: CODIGO_EMPRESA_FILIAL is a branch of CODIGO_EMPRESA and may use its accounts.
CREATE TABLE IF NOT EXISTS orbex_fis.filial (
  codigo_empresa        numeric NOT NULL,
  codigo_empresa_filial numeric NOT NULL,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);

-- Named accounting parameters, numeric (VALOR_N) or text (VALOR_C).
CREATE TABLE IF NOT EXISTS orbex_fis.parametro_contabil (
  nome varchar2(60) PRIMARY KEY
);
ALTER TABLE orbex_fis.parametro_contabil
  ADD COLUMN IF NOT EXISTS valor_n numeric,
  ADD COLUMN IF NOT EXISTS valor_c varchar2(200);
