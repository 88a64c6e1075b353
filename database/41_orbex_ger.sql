-- Schema ORBEX_GER: accounts (empenhos), their groups and cost objects.
CREATE SCHEMA IF NOT EXISTS orbex_ger;

-- Account groups: TIPO 'R' revenue, 'D' expense, 'I' investment.
CREATE TABLE IF NOT EXISTS orbex_ger.grupo_empenho (
  codigo_grupo_empenho numeric PRIMARY KEY
);
ALTER TABLE orbex_ger.grupo_empenho
  ADD COLUMN IF NOT EXISTS descricao varchar2(100),
  ADD COLUMN IF NOT EXISTS tipo      varchar2(1);

-- An account's code is the number of its ledger account (ORBEX_FIS.CONTA_CONTABIL.CONTA).
CREATE TABLE IF NOT EXISTS orbex_ger.empenho (
  codigo_empenho numeric PRIMARY KEY
);
ALTER TABLE orbex_ger.empenho
  ADD COLUMN IF NOT EXISTS descricao               varchar2(100),
  ADD COLUMN IF NOT EXISTS codigo_grupo_empenho    numeric,
  ADD COLUMN IF NOT EXISTS ativo                   numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipo_empenho_financeiro numeric(1) DEFAULT 1;

CREATE TABLE IF NOT EXISTS orbex_ger.objeto_custo (
  codigo_objeto_custo numeric PRIMARY KEY
);
ALTER TABLE orbex_ger.objeto_custo
  ADD COLUMN IF NOT EXISTS descricao varchar2(100),
  ADD COLUMN IF NOT EXISTS ativo     numeric(1) DEFAULT 1;
